/*
 * Adds a click listener to the button at Start; clicks stay silent while no main AudioAssistant
 * exists.
 */
#include "kit/audio/ButtonSound.h"

#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "kit/audio/AudioAssistant.h"

void ButtonSound::Start() {
  auto* button = GetComponent<engine::Button>();
  if (!button) {
    engine::Log::Warn("ButtonSound on '{}' has no button", name());
    return;
  }
  button->onClick.AddListener([] { AudioAssistant::Shot("UIButton"); });
}
