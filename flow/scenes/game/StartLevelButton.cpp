/*
 * Wires the button on its own object to a press handler that hands the selected design to the
 * session assistant.
 */
#include "flow/scenes/game/StartLevelButton.h"

#include "board/design/LevelDesign.h"
#include "board/session/GameState.h"
#include "board/session/SessionAssistant.h"
#include "engine/ui/Button.h"

void StartLevelButton::Start() {
  if (auto* button = GetComponent<engine::Button>()) {
    // The listener holds a Ref rather than a bare pointer, so a press after this component is gone
    // does nothing.
    engine::Ref<StartLevelButton> self = this;
    button->onClick.AddListener([self] {
      if (StartLevelButton* b = self.get()) b->OnClick();
    });
  }
}

void StartLevelButton::OnClick() {
  if (GameState::uiAnimation > 0 || !LevelDesign::selected || !SessionAssistant::HasMain()) return;
  SessionAssistant::main()->StartSession(LevelDesign::selected);
}
