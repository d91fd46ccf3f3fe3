/*
 * Wires the quit confirmation's two buttons: one plays a sound and requests the quit, the other
 * closes the popup.
 */
#include "flow/popups/PopupQuitMenu.h"

#include "engine/World.h"
#include "kit/audio/AudioAssistant.h"

void PopupQuitMenu::Start() {
  Popup::Start();
  if (btnQuit.IsPresent()) btnQuit->onClick.AddListener([this] { OnQuit(); });
  if (btnClose.IsPresent()) btnClose->onClick.AddListener([this] { Close(); });
}

void PopupQuitMenu::OnQuit() {
  AudioAssistant::Shot("UIButton");
  engine::World::Get().RequestQuit();
}
