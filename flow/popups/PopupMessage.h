#pragma once
// A title, a note and a continue button (optionally relabelled with an action of the caller's);
// both buttons close it. Network errors, failed logins and purchases, and confirmations use it.
#include <functional>
#include <string>
#include <tuple>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "flow/popups/Popup.h"

class PopupMessage : public Popup {
 public:
  static constexpr const char* kTemplate = "Popups/PopupMessage";

  engine::Ref<engine::Label> txtNote, txtTitle, txtButtonContinue;
  engine::Ref<engine::Button> btnClose, btnContinue;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(
        Popup::Fields(),
        std::tuple{Field("txtNote", &PopupMessage::txtNote), Field("txtTitle", &PopupMessage::txtTitle),
                   Field("txtButtonContinue", &PopupMessage::txtButtonContinue),
                   Field("btnClose", &PopupMessage::btnClose), Field("btnContinue", &PopupMessage::btnContinue)});
  }

  // The note and the title as given (already localized); the continue button reads "Button/Continue".
  void OnShow(const std::string& strNote, const std::string& strTitle);
  // Relabels the continue button; `callback` runs before the popup closes.
  void OnCustomButton(const std::string& text, std::function<void()> callback);

  void Start() override;
};
