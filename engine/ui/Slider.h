#pragma once
// A horizontal slider: a value between `minValue` and `maxValue` shown by a fill that stretches
// from the left edge to the value and a handle that sits at it. Pressing on the slider (on any of
// its raycast targets, when nothing lies over them) and dragging moves the value to the pointer
// along the track: the handle's parent rectangle, else the fill's, else the slider's own. A slider
// that is not interactable ignores the pointer but still blocks it.
//
// The fill and the handle are laid out by their anchors: the fill from (0, 0) to (value, 1), the
// handle from (value, 0) to (value, 1), both as fractions of the track; give them a size delta
// for any margin. Every change of the value calls `onValueChanged` with the new value.
#include <functional>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "engine/GameObject.h"

namespace engine {

class Graphic;
class UIRect;

// Listeners of a slider's value, called in the order they were added.
struct SliderEvent {
  std::vector<std::function<void(float)>> listeners;
  void AddListener(std::function<void(float)> listener) { listeners.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners.clear(); }
  void Invoke(float value) const {
    auto copy = listeners;  // a listener may change the list
    for (auto& l : copy)
      if (l) l(value);
  }
};

class Slider : public Component {
 public:
  bool interactable = true;
  Ref<UIRect> fillRect;
  Ref<UIRect> handleRect;
  float minValue = 0;
  float maxValue = 1;
  Ref<Graphic> targetGraphic;  // tinted by the slider's state; the handle's graphic when empty
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  SliderEvent onValueChanged;

  float value() const { return value_; }
  // Sets the value, kept within the range; listeners hear of it when it changed. Not a number
  // changes nothing.
  void SetValue(float v);
  // The same without telling the listeners.
  void SetValueWithoutNotify(float v);
  // Where the value lies in the range, 0 at `minValue` and 1 at `maxValue`.
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  // Whether the pointer went down on this slider and is still held.
  bool isDragging() const { return dragging_; }
  Graphic* graphic() const;
  // The rectangle the value runs along.
  UIRect* track() const;
  // The slider a press at a screen point would drag: the first one on the top-most raycast target
  // or above it, unless a button comes first.
  static Slider* SliderAt(Vector2 screen);

  void Awake() override;
  void Update() override;
  void OnDisable() override;

  static auto Fields() {
    return std::tuple{Field("interactable", &Slider::interactable),   Field("fillRect", &Slider::fillRect),
                      Field("handleRect", &Slider::handleRect),       Field("minValue", &Slider::minValue),
                      Field("maxValue", &Slider::maxValue),           Field("value", &Slider::value_),
                      Field("targetGraphic", &Slider::targetGraphic), Field("normalColor", &Slider::normalColor),
                      Field("pressedColor", &Slider::pressedColor),   Field("disabledColor", &Slider::disabledColor)};
  }

 private:
  float Clamp(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void DragTo(Vector2 screen);

  float value_ = 0;
  bool dragging_ = false;
};

}  // namespace engine
