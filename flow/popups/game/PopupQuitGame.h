#pragma once
// "Popups/PopupQuitGame": the confirmation of quitting a level after a move. Quit gives the level
// up (the pending life is taken when the menu starts); Close brings the pause panel back.
#include <tuple>

#include "engine/ui/Button.h"
#include "flow/popups/Popup.h"

class PopupQuitGame : public Popup {
 public:
  static constexpr const char* kTemplate = "Popups/PopupQuitGame";

  engine::Ref<engine::Button> btnQuit, btnClose;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(Popup::Fields(), std::tuple{Field("btnQuit", &PopupQuitGame::btnQuit),
                                                      Field("btnClose", &PopupQuitGame::btnClose)});
  }

  void Start() override;
  void OnQuit();
  void OnCloseButton();
};
