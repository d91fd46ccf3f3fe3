#pragma once
// Shows a stored number on the slider of its object: each time it is enabled, the slider's value
// becomes the float stored under `key` in the preference store (0 when nothing is stored). The
// settings screens put it on their volume sliders with the keys "Music Volume" and "SFX Volume".
#include <string>
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/ui/Slider.h"

class SliderValueFromMemory : public engine::Component {
 public:
  std::string key;
  engine::Ref<engine::Slider> slider;  // the slider on the same object, taken at creation

  static auto Fields() { return std::tuple{engine::Field("key", &SliderValueFromMemory::key)}; }

  void Awake() override;
  void OnEnable() override;
};
