#pragma once
// A clickable UI element. A click is a press and a release of the pointer on the same button;
// the press lands on the top-most raycast target under the pointer and goes to the first button
// on it or above it. A button that is not interactable takes the click and does nothing.
#include <functional>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "engine/GameObject.h"

namespace engine {

class Graphic;

// Listeners of a button's click, called in the order they were added.
struct ClickEvent {
  std::vector<std::function<void()>> listeners;
  void AddListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners.clear(); }
  void Invoke() const {
    auto copy = listeners;  // a listener may change the list
    for (auto& l : copy)
      if (l) l();
  }
};

class Button : public Component {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // tinted by the button's state; the graphic on its object when empty
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  ClickEvent onClick;

  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  Graphic* graphic() const;
  // Whether the pointer is held down on this button.
  bool isPressed() const;

  void Update() override;
  void OnDisable() override;

  static auto Fields() {
    return std::tuple{Field("interactable", &Button::interactable), Field("targetGraphic", &Button::targetGraphic),
                      Field("normalColor", &Button::normalColor), Field("pressedColor", &Button::pressedColor),
                      Field("disabledColor", &Button::disabledColor)};
  }
};

}  // namespace engine
