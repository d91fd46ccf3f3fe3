/*
 * Fills the message popup's labels and wires its two buttons to Close, skipping any part the
 * template leaves unset.
 */
#include "flow/popups/PopupMessage.h"

#include "flow/manager/GameManager.h"

void PopupMessage::OnShow(const std::string& strNote, const std::string& strTitle) {
  if (txtNote.IsPresent()) txtNote->text = strNote;
  if (txtTitle.IsPresent()) txtTitle->text = strTitle;
  if (txtButtonContinue.IsPresent())
    if (GameManager* gm = GameManager::instance()) txtButtonContinue->text = gm->GetText("Button/Continue");
}

void PopupMessage::OnCustomButton(const std::string& text, std::function<void()> callback) {
  if (txtButtonContinue.IsPresent()) txtButtonContinue->text = text;
  // Start adds Close to the same button, so this has to be called before Start for the callback to
  // come first.
  if (btnContinue.IsPresent() && callback) btnContinue->onClick.AddListener(std::move(callback));
}

void PopupMessage::Start() {
  Popup::Start();
  if (btnClose.IsPresent()) btnClose->onClick.AddListener([this] { Close(); });
  if (btnContinue.IsPresent()) btnContinue->onClick.AddListener([this] { Close(); });
}
