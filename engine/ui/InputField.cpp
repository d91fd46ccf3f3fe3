/*
 * Edits a string from the frame's keyboard input while this field holds the shared focus pointer,
 * and passes changes on to the label and placeholder. Start links the button's click to taking
 * focus and shows the initial text; Update then does the editing. Text is cut and removed by whole
 * UTF-8 characters, so neither the limit nor backspace splits one.
 */
#include "engine/ui/InputField.h"

#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace engine {

namespace {
// Characters of UTF-8 text.
size_t Length(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Drops bytes up to and including a lead byte: for the two bytes C3 A9, A9 goes first and C3 ends
// the loop.
void PopCharacter(std::string& s) {
  while (!s.empty()) {
    const unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
}
}  // namespace

void InputField::Start() {
  if (auto* b = GetComponent<Button>()) b->onClick.AddListener([this] { ActivateInputField(); });
  Show();
}

void InputField::SetText(const std::string& value) {
  text.clear();
  for (size_t i = 0; i < value.size();) {
    size_t next = i + 1;
    while (next < value.size() && (static_cast<unsigned char>(value[next]) & 0xC0) == 0x80) ++next;
    if (characterLimit > 0 && Length(text) >= size_t(characterLimit)) break;
    text += value.substr(i, next - i);
    i = next;
  }
  Show();
}

void InputField::Update() {
  if (!isFocused()) return;
  bool changed = false;
  if (Input::GetKeyDown(Key::Backspace) && !text.empty()) {
    PopCharacter(text);
    changed = true;
  }
  if (!Input::inputString().empty()) {
    // The sum is a temporary, so SetText can clear `text` while reading it. Its Show also covers a
    // backspace from this frame.
    SetText(text + Input::inputString());
    return;
  }
  if (changed) Show();
}

void InputField::Show() {
  if (textComponent.IsPresent()) textComponent->text = text;
  if (placeholder.IsPresent()) placeholder->SetActive(text.empty());
}

}  // namespace engine
