#pragma once
// The quit confirmation the menu opens when the back key is pressed with no popup open.
#include <tuple>

#include "engine/ui/Button.h"
#include "flow/popups/Popup.h"

class PopupQuitMenu : public Popup {
 public:
  static constexpr const char* kTemplate = "Popups/PopupQuitMenu";

  engine::Ref<engine::Button> btnQuit, btnClose;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(Popup::Fields(), std::tuple{Field("btnQuit", &PopupQuitMenu::btnQuit),
                                                      Field("btnClose", &PopupQuitMenu::btnClose)});
  }

  void Start() override;
  // Plays "UIButton" and ends the application.
  void OnQuit();
};
