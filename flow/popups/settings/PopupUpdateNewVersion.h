#pragma once
// The release notes of a newer version, with Update (opens the store page) and Ignore. Both
// buttons, and the back key at start-up, only hide it: start-up waits until it is hidden. The
// notes come from the cloud's version record and are shown as written: their markup never
// styles the popup.
#include <tuple>

#include "engine/ui/Button.h"
#include "flow/popups/help/PopupHelp.h"

class PopupUpdateNewVersion : public PopupHelp {
 public:
  static constexpr const char* kTemplate = "Popups/PopupUpdateNewVersion";

  engine::Ref<engine::Button> updateBtn, ignoreBtn;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(PopupHelp::Fields(), std::tuple{Field("updateBtn", &PopupUpdateNewVersion::updateBtn),
                                                          Field("ignoreBtn", &PopupUpdateNewVersion::ignoreBtn)});
  }

  void Start() override;
  void UpdateBtnClick();
  void IgnoreBtnClick();
  // Hides the popup (its object goes inactive).
  void HidePopup();
  bool IsShown() const;

 protected:
  bool LocalizeRows() const override { return false; }
};
