#pragma once
// A one-line text field. A click on its button gives it the keyboard (one field at a time);
// while it has it, the frame's typed text is appended (up to `characterLimit` characters, 0: no
// limit) and backspace removes the last character. `textComponent` shows the text, `placeholder`
// shows while it is empty.
#include <string>
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"

namespace engine {

class Label;

class InputField : public Component {
 public:
  std::string text;
  int characterLimit = 0;
  Ref<Label> textComponent;
  Ref<GameObject> placeholder;

  static auto Fields() {
    return std::tuple{Field("text", &InputField::text), Field("characterLimit", &InputField::characterLimit),
                      Field("textComponent", &InputField::textComponent),
                      Field("placeholder", &InputField::placeholder)};
  }

  bool isFocused() const { return focused_ == this; }
  void ActivateInputField() { focused_ = this; }
  void DeactivateInputField() {
    if (focused_ == this) focused_ = nullptr;
  }
  // Sets the text (cut to the limit) and shows it.
  void SetText(const std::string& value);

  void Start() override;
  void Update() override;
  void OnDisable() override { DeactivateInputField(); }
  void OnDestroy() override { DeactivateInputField(); }

 private:
  static inline InputField* focused_ = nullptr;
  void Show();
};

}  // namespace engine
