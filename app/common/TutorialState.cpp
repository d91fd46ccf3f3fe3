/*
 * Reports what the level's tutorial shows and which taps it lets through, read from the live
 * session, dialogue, speech bubble and spotlight objects. Describe writes this as JSON, while the
 * other functions answer tap questions from the spotlight object. Nothing is cached here, so an
 * answer holds only for the moment of the call.
 */
#include "app/common/TutorialState.h"

#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/view/UIFocus.h"
#include "kit/values/EnumText.h"
#include "scripts/actions/kit/ActionSay.h"
#include "scripts/dialogue/Dialogue.h"

namespace tutorial_state {

namespace {

const char* KindName(UIFocus::HighLightType type) {
  // There is no default case, so a compiler can warn when a new kind has no name here. Such a
  // value would come out as "None".
  switch (type) {
    case UIFocus::HighLightType::ID:
      return "ID";
    case UIFocus::HighLightType::UI_Tag:
      return "UI_Tag";
    case UIFocus::HighLightType::Candy_Tag:
      return "Candy_Tag";
    case UIFocus::HighLightType::Slots:
      return "Slots";
    case UIFocus::HighLightType::SceneObject:
      return "SceneObject";
    case UIFocus::HighLightType::None:
      break;
  }
  return "None";
}

}  // namespace

void Describe(nlohmann::ordered_json& state) {
  SessionInfo* session = SessionInfo::current.get();
  // Absent things are written as null instead of being left out, so readers find the same keys
  // each time.
  state["moves"] = session ? nlohmann::ordered_json(session->GetMovesCount()) : nullptr;
  Dialogue* dialogue = Dialogue::Running();
  state["tutorial"] = dialogue && dialogue->current ? nlohmann::ordered_json(dialogue->current->name) : nullptr;
  SpeechBubble* bubble = ActionSay::bubble.get();
  if (bubble && bubble->gameObject()->activeInHierarchy() && bubble->label.get())
    state["bubble"] = bubble->label.get()->text;
  else state["bubble"] = nullptr;
  UIFocus* focus = UIFocus::main();
  if (focus && focus->IsFocusing) {
    nlohmann::ordered_json slots = nlohmann::ordered_json::array();
    // References whose slot is gone are skipped. A slot at x 3, y 4 is added as the array [3,4].
    for (const auto& ref : focus->highLightSlot)
      if (const Slot* s = ref.get()) slots.push_back({s->position.x, s->position.y});
    state["spotlight"] = {{"type", KindName(focus->highLightType)}, {"slots", slots}};
  } else {
    state["spotlight"] = nullptr;
  }
}

bool HoldsTaps() {
  UIFocus* focus = UIFocus::main();
  const engine::GameObject* block = focus ? focus->transparentCanvasBlock.get() : nullptr;
  return block && block->activeInHierarchy();
}

bool TakesTap(const Slot* slot) {
  if (!Slot::IsInteractive(slot)) return false;
  UIFocus* focus = UIFocus::main();
  // Without a spotlight object nothing can stand in the way, so being interactive is enough.
  return !focus || !focus->BlocksTouch(slot);
}

Slot* SpotlitSlot() {
  UIFocus* focus = UIFocus::main();
  // The slot list counts only while the spotlight is waiting and its kind is Slots; for other
  // kinds it is not read.
  if (!focus || !focus->IsFocusing || focus->highLightType != UIFocus::HighLightType::Slots) return nullptr;
  for (const auto& ref : focus->highLightSlot)
    if (Slot* s = ref.get()) return s;
  return nullptr;
}

}  // namespace tutorial_state
