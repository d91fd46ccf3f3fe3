/*
 * Finds the live slot walker or makes one, then gives it the step's path. Hiding is awaited only
 * when a new path follows, so that Show starts after Hide is done. Show itself is started without
 * waiting, so the script goes on while the walker moves.
 */
#include "scripts/actions/presenting/ActionHelper.h"

#include <exception>

#include "board/session/FieldAssistant.h"
#include "engine/Log.h"
#include "kit/content/Content.h"
#include "kit/content/ILiveContent.h"
#include "scripts/actions/ScriptValues.h"

void ActionHelper::Serialize(pugi::xml_node element) const {
  script_values::WriteSlots(element, "slots", slots);
  element.append_attribute("looping") = int(looping);
  script_values::WriteFlag(element, "autohide", autohide);
}

void ActionHelper::Deserialize(pugi::xml_node element) {
  script_values::ReadSlots(element, "slots", slots);
  int mode = int(looping);
  script_values::ReadInt(element, "looping", mode);
  looping = DialogueHelper::LoopingMode(mode);
  script_values::ReadFlag(element, "autohide", autohide);
}

engine::Routine ActionHelper::Logic() {
  const auto walkers = ILiveContent::GetAll<DialogueHelper>();
  engine::Ref<DialogueHelper> walker = walkers.empty() ? nullptr : walkers.front();
  if (slots.empty()) {
    // Started but not awaited: with no path to follow, nothing here depends on the end of Hide.
    // Without a walker there is nothing to hide, and none is made.
    if (DialogueHelper* w = walker.get()) w->StartCoroutine(w->Hide(), "Hide");
    co_return;
  }
  if (DialogueHelper* w = walker.get()) {
    co_await w->StartCoroutine(w->Hide(), "Hide");
  } else {
    DialogueHelper* made = nullptr;
    try {
      made = Content::Emit<DialogueHelper>(static_cast<const DialogueHelper*>(nullptr));
    } catch (const std::exception& e) {
      engine::Log::Warn("ActionHelper: no slot walker: {}", e.what());
    }
    if (!made) co_return;
    if (FieldAssistant::HasMain())
      if (engine::Transform* folder = FieldAssistant::main()->sceneFolder.get())
        made->transform()->SetParent(folder, true);
    walker = made;
  }
  // The awaited Hide can take several frames, and the walker may be destroyed in them, so it is
  // looked up again before use.
  DialogueHelper* w = walker.get();
  if (!w) co_return;
  // Both settings are written before Show starts, so the new path begins with this step's values.
  w->loopingMode = looping;
  w->autohide = autohide;
  w->StartCoroutine(w->Show(slots), "Show");
}
