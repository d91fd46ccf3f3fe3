/*
 * Shows a tutorial text together with a picture in a bubble held by a static reference. The
 * picture is looked up once, while the script is read, so the game manager has to exist by then;
 * Logic only uses the stored result. Ensure makes the bubble hidden at the script's start, or
 * again later if it has gone, and Logic fills in picture and text before it shows it.
 */
#include "scripts/actions/presenting/ActionSayWithImage.h"

#include <exception>

#include "engine/Log.h"
#include "engine/ui/UIRect.h"
#include "flow/manager/GameManager.h"
#include "kit/content/Content.h"
#include "scripts/actions/kit/ActionSay.h"
#include "scripts/dialogue/Dialogue.h"

void ActionSayWithImage::Serialize(pugi::xml_node element) const {
  element.append_attribute("text") = text.c_str();
  // The name is saved as it was written, so one that matched no picture is still there after a
  // save.
  if (!spriteName.empty()) element.append_attribute("sprite") = spriteName.c_str();
}

void ActionSayWithImage::Deserialize(pugi::xml_node element) {
  if (pugi::xml_attribute t = element.attribute("text")) text = t.value();
  if (pugi::xml_attribute s = element.attribute("sprite")) {
    spriteName = s.value();
    sprite = ResolveSprite(spriteName);
  }
}

// The names must match exactly, including case. The result is either the name itself or empty, so
// this is a check that the picture exists.
std::string ActionSayWithImage::ResolveSprite(const std::string& name) {
  GameManager* manager = GameManager::HasInstance() ? GameManager::instance() : nullptr;
  if (!manager || name.empty()) return "";
  for (const std::string& s : manager->spriteItems)
    if (s == name) return s;
  for (const std::string& s : manager->otherSprites)
    if (s == name) return s;
  return "";
}

SpeechBubble* ActionSayWithImage::Ensure() {
  if (SpeechBubble* b = bubble.get()) return b;
  SpeechBubble* b = nullptr;
  try {
    // Asked for by name, because the plain bubble of ActionSay has the same class.
    b = Content::Emit<SpeechBubble>("SpeechBubbleWithImage");
  } catch (const std::exception& e) {
    engine::Log::Warn("ActionSayWithImage: no picture bubble: {}", e.what());
  }
  if (!b) return nullptr;
  engine::GameObject* made = b->gameObject();
  Dialogue* d = dialogue.get();
  if (engine::Canvas* canvas = d ? d->canvas.get() : nullptr) made->transform()->SetParent(canvas->transform(), true);
  if (auto* rect = made->GetComponent<engine::UIRect>()) {
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = {18, 20};
  }
  made->transform()->localScale = {1, 1, 1};
  made->SetActive(false);
  bubble = b;
  return b;
}

void ActionSayWithImage::OnDialogueStart() { Ensure(); }

engine::Routine ActionSayWithImage::Logic() {
  SpeechBubble* b = Ensure();
  if (!b) co_return;
  if (engine::Image* image = b->image.get()) {
    image->sprite = sprite;
    // The bubble is shared by the steps, so the picture object is switched on or off each time: a
    // step without a picture hides the one an earlier step showed.
    image->gameObject()->SetActive(!sprite.empty());
  }
  b->Say(ActionSay::TutorialText(text));
  Dialogue* d = dialogue.get();
  // Only an inactive bubble plays its clip; the step then lasts until the clip is over.
  if (!b->gameObject()->activeSelf() && d) co_await d->StartCoroutine(b->Show(), "PictureBubbleShow");
}

void ActionSayWithImage::OnDialogueComplete() {
  // A repeated call finds a null reference and does nothing.
  if (SpeechBubble* b = bubble.get()) b->Kill();
  bubble = nullptr;
}
