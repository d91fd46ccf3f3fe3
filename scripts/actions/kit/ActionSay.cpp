/*
 * Turns a tutorial key into text and puts it in one speech bubble held by a static reference. The
 * bubble is made hidden at the script's start, so the first Logic finds it inactive and waits for
 * its show clip, while a later one finds it active and only changes the text. The script's end
 * kills it and clears the reference, so the next script makes its own.
 */
#include "scripts/actions/kit/ActionSay.h"

#include <cctype>
#include <exception>

#include "engine/Log.h"
#include "engine/ui/UIRect.h"
#include "flow/data/DataLoader.h"
#include "kit/content/Content.h"
#include "scripts/dialogue/Dialogue.h"

void ActionSay::Serialize(pugi::xml_node element) const { element.append_attribute("text") = text.c_str(); }

void ActionSay::Deserialize(pugi::xml_node element) {
  if (pugi::xml_attribute t = element.attribute("text")) text = t.value();
}

// Only the outer blanks go: " a b " looks up "a b". A lookup that throws and one that gives an
// empty text both end in the key itself, so a missing translation does not stop the script.
std::string ActionSay::TutorialText(const std::string& raw) {
  size_t a = 0, b = raw.size();
  while (a < b && std::isspace(static_cast<unsigned char>(raw[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(raw[b - 1]))) --b;
  const std::string key = raw.substr(a, b - a);
  std::string said;
  try {
    said = DataLoader::GetLocalizationTutorial(key);
  } catch (const std::exception& e) {
    engine::Log::Warn("ActionSay: \"{}\": {}", key, e.what());
  }
  if (said.empty()) {
    engine::Log::Warn("ActionSay: the tutorial table has no text for \"{}\"; the key shows", key);
    return key;
  }
  return said;
}

SpeechBubble* ActionSay::Ensure() {
  if (SpeechBubble* b = bubble.get()) return b;
  SpeechBubble* made = nullptr;
  try {
    made = Content::Emit<SpeechBubble>(static_cast<const SpeechBubble*>(nullptr));
  } catch (const std::exception& e) {
    engine::Log::Warn("ActionSay: no speech bubble: {}", e.what());
  }
  // Nothing is stored after a failure, so the next Ensure tries again.
  if (!made) return nullptr;
  Dialogue* d = dialogue.get();
  if (engine::Canvas* canvas = d ? d->canvas.get() : nullptr) made->transform()->SetParent(canvas->transform(), true);
  if (auto* rect = made->GetComponent<engine::UIRect>()) {
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = {18, 20};
  }
  made->transform()->localScale = {1, 1, 1};
  made->gameObject()->SetActive(false);
  bubble = made;
  return made;
}

void ActionSay::OnDialogueStart() { Ensure(); }

engine::Routine ActionSay::Logic() {
  SpeechBubble* b = Ensure();
  if (!b) co_return;
  // The text is set before the clip starts, so the bubble opens with the new words.
  b->Say(TutorialText(text));
  Dialogue* d = dialogue.get();
  if (!b->gameObject()->activeSelf() && d) co_await d->StartCoroutine(b->Show(), "BubbleShow");
}

void ActionSay::OnDialogueComplete() {
  if (SpeechBubble* b = bubble.get()) b->Kill();
  bubble = nullptr;
}
