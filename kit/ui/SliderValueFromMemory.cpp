/*
 * Awake keeps the slider and OnEnable fills it; an object without one gets a warning, then
 * enabling does nothing.
 */
#include "kit/ui/SliderValueFromMemory.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

void SliderValueFromMemory::Awake() {
  slider = GetComponent<engine::Slider>();
  if (!slider) engine::Log::Warn("SliderValueFromMemory on '{}' has no slider", name());
}

void SliderValueFromMemory::OnEnable() {
  if (slider) slider->SetValue(engine::PlayerPrefs::GetFloat(key, 0));
}
