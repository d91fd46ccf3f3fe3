/*
 * Keeps one slot highlight for the action and shows it over the listed slots. Ensure makes it when
 * the dialogue starts, and Logic calls Ensure again in case it is missing by then.
 * OnDialogueComplete removes it if it is still shown.
 */
#include "scripts/actions/kit/ActionHighlightSlots.h"

#include <exception>

#include "board/session/FieldAssistant.h"
#include "engine/Log.h"
#include "kit/Utils.h"
#include "kit/content/Content.h"
#include "scripts/actions/ScriptValues.h"

void ActionHighlightSlots::Serialize(pugi::xml_node element) const {
  script_values::WriteSlots(element, "slots", slots);
  script_values::WriteFlag(element, "autohide", autohide);
}

void ActionHighlightSlots::Deserialize(pugi::xml_node element) {
  script_values::ReadSlots(element, "slots", slots);
  script_values::ReadFlag(element, "autohide", autohide);
}

SlotHighlight* ActionHighlightSlots::Ensure() {
  if (SlotHighlight* h = highlight.get()) return h;
  SlotHighlight* made = nullptr;
  try {
    made = Content::Emit<SlotHighlight>(static_cast<const SlotHighlight*>(nullptr));
  } catch (const std::exception& e) {
    engine::Log::Warn("ActionHighlightSlots: no slot highlight: {}", e.what());
  }
  if (!made) return nullptr;
  if (FieldAssistant::HasMain())
    if (engine::Transform* folder = FieldAssistant::main()->sceneFolder.get())
      made->transform()->SetParent(folder, false);
  Utils::Reset(made->transform());
  highlight = made;
  return made;
}

void ActionHighlightSlots::OnDialogueStart() { Ensure(); }

engine::Routine ActionHighlightSlots::Logic() {
  SlotHighlight* h = Ensure();
  if (!h) co_return;
  engine::Ref<SlotHighlight> ref = h;
  // Waits until the old highlight is hidden before showing the new one.
  if (h->IsShown()) co_await h->StartCoroutine(h->Hide(false), "Hide");
  // The object may have gone during that wait, so the pointer is taken again from the reference.
  // With no slots listed, the action only hides.
  h = ref.get();
  if (!h || slots.empty()) co_return;
  h->autohide = autohide;
  // Started but not awaited, so the script moves on while the highlight appears.
  h->StartCoroutine(h->Show(slots, false), "Show");
}

void ActionHighlightSlots::OnDialogueComplete() {
  if (SlotHighlight* h = highlight.get(); h && h->IsShown()) {
    h->HideAndKill();
    highlight = nullptr;
  }
}
