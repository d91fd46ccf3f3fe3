/*
 * Declares a popup whose two buttons are wired in Start: one just closes it, the other runs
 * OnRateUs.
 */
#pragma once
// "Popups/PopupLastLevel": every level is finished; Rate us leads to the rating popup.
#include <tuple>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "flow/popups/Popup.h"

class PopupLastLevel : public Popup {
 public:
  static constexpr const char* kTemplate = "Popups/PopupLastLevel";

  engine::Ref<engine::Label> txtNote;
  engine::Ref<engine::Button> btnClose, btnRateUs;

  // The base popup's fields come first, then the three declared here. Start tests each for
  // presence, so a template may leave any out.
  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(Popup::Fields(), std::tuple{Field("txtNote", &PopupLastLevel::txtNote),
                                                      Field("btnClose", &PopupLastLevel::btnClose),
                                                      Field("btnRateUs", &PopupLastLevel::btnRateUs)});
  }

  void Start() override;
  void OnRateUs();
};
