/*
 * Keeps one tutorial fox in a static reference and shows it or changes its state, one step at a
 * time. A script's start makes the fox only if none is alive, and Logic then acts on it and gives
 * up at least one frame on every path, even without a fox. The reference is not cleared here: once
 * the fox is destroyed it reads as null, and the next start makes another.
 */
#include "scripts/actions/presenting/ActionFoxCharacter.h"

#include <exception>

#include "engine/Log.h"
#include "engine/ui/UIRect.h"
#include "kit/content/Content.h"
#include "scripts/actions/ScriptValues.h"
#include "scripts/dialogue/Dialogue.h"

void ActionFoxCharacter::Serialize(pugi::xml_node element) const { element.append_attribute("type") = int(type); }

void ActionFoxCharacter::Deserialize(pugi::xml_node element) {
  int value = int(type);
  script_values::ReadInt(element, "type", value);
  type = ActionType(value);
}

void ActionFoxCharacter::OnDialogueStart() {
  if (fox.get()) return;
  FoxTutorial* made = nullptr;
  try {
    made = Content::Emit<FoxTutorial>(static_cast<const FoxTutorial*>(nullptr));
  } catch (const std::exception& e) {
    engine::Log::Warn("ActionFoxCharacter: no fox: {}", e.what());
  }
  if (!made) return;
  made->gameObject()->SetActive(false);
  Dialogue* d = dialogue.get();
  if (engine::Canvas* canvas = d ? d->canvas.get() : nullptr) made->transform()->SetParent(canvas->transform(), true);
  if (auto* rect = made->GetComponent<engine::UIRect>()) {
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = {7, 0.2f};
  }
  made->transform()->localScale = {0.15f, 0.15f, 0.15f};
  fox = made;
}

engine::Routine ActionFoxCharacter::Logic() {
  // The copy keeps the step on the same fox across its waits, even if the static reference changes
  // meanwhile. The raw pointer is not used after a wait, since the fox can be destroyed in
  // between; the Show loop asks the reference again each frame.
  engine::Ref<FoxTutorial> ref = fox;
  FoxTutorial* f = ref.get();
  if (!f) {
    co_await engine::NextFrame();
    co_return;
  }
  switch (type) {
    case ActionType::Show:
      f->gameObject()->SetActive(true);
      while (ref.get() && !ref.get()->IsInit) co_await engine::NextFrame();
      co_await engine::NextFrame();
      break;
    case ActionType::Hide:
      // Hiding sets a state and leaves the object active; the step goes on after one frame.
      f->SetState(FoxState::end1);
      co_await engine::NextFrame();
      break;
    case ActionType::Point:
      f->SetState(FoxState::idle_2);
      co_await engine::NextFrame();
      break;
    case ActionType::Idle:
      f->SetState(FoxState::idle_1);
      co_await engine::NextFrame();
      break;
    // A number in the script outside 0 to 3, such as 7, lands here and only costs a frame.
    default:
      co_await engine::NextFrame();
      break;
  }
}
