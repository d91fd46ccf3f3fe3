/*
 * Gives the goals their shared counter handling: making widgets, refreshing them and sending
 * collected pieces to them. A derived goal changes its own number first and then calls Collect,
 * whose arrival step runs Control, which calls back into the goal's ShowValue for the subscribed
 * counters. Failures to make a counter or an effect are logged and do not stop the counting.
 */
#include "board/goals/ILevelGoal.h"

#include <algorithm>

#include "board/contents/IBoardEffect.h"
#include "board/contents/ISlotContent.h"
#include "board/goals/TargetCounter.h"
#include "board/session/FieldAssistant.h"
#include "engine/Log.h"
#include "kit/Utils.h"
#include "kit/content/Content.h"

void ILevelGoal::Initialize() {
  ILiveContent::Initialize();
  sound = GetComponent<ContentSound>();
  // The session initialises its goals once more after emitting them: one listener is enough.
  if (Event<>* e = GetControlEvent(); e && !control) {
    control = e;
    e->Add(this, [this] { Control(); });
  }
}

void ILevelGoal::SubsribeToUpdate(TargetCounter* counter) {
  if (counter) counters.emplace_back(counter);
}

void ILevelGoal::Control() {
  std::erase_if(counters, [](const engine::Ref<TargetCounter>& c) { return !c.IsPresent(); });
  // The loop walks a copy, so a ShowValue that changes the subscriptions cannot invalidate it.
  // Complete counters are skipped and keep their finished look.
  for (const auto& ref : std::vector<engine::Ref<TargetCounter>>(counters))
    if (TargetCounter* c = ref.get(); c && !c->complete) ShowValue(c);
  if (control && IsComplete()) {
    control->Remove(this);
    control = nullptr;
  }
}

TargetCounter* ILevelGoal::MakeCounter(TargetCounter* counterTemplate) {
  if (!counterTemplate) return nullptr;
  TargetCounter* counter = nullptr;
  try {
    // The widget is looked up by the name of the template's object. A failure ends in a null
    // result, which callers have to handle.
    counter = Content::GetItem<TargetCounter>(counterTemplate->gameObject()->name);
  } catch (const std::exception& e) {
    engine::Log::Warn("{}: no counter: {}", gameObject()->name, e.what());
  }
  if (counter) counter->SetGoal(this);
  return counter;
}

std::vector<TargetCounter*> ILevelGoal::PreviewCounter(TargetCounter* counterTemplate, ILevelGoal* goal,
                                                       const std::string& target, PreviewType type) {
  TargetCounter* counter = MakeCounter(counterTemplate);
  if (!counter) return {};
  switch (type) {
    case PreviewType::Target:
      counter->ShowValue(target);
      break;
    case PreviewType::Complete:
      counter->Complete();
      break;
    // Without a live goal the counter is returned as it was made, with no value written.
    case PreviewType::Current:
      if (goal) goal->ShowValue(counter);
      break;
  }
  return {counter};
}

void ILevelGoal::ShowCount(TargetCounter* counter, int count) {
  if (!counter) return;
  if (count < 1) counter->Complete();
  else counter->ShowValue(std::to_string(count));
}

void ILevelGoal::Collect(ISlotContent* content, engine::Ref<ILiveContent> effectTemplate, TargetCounter* counter,
                         std::optional<ItemColor> repaint, engine::GameObject* icon, std::function<void()> then) {
  // The icon may land after the goal is gone, so the step holds a reference and checks it; in that
  // case `then` does not run either.
  engine::Ref<ILevelGoal> self(this);
  auto arrive = [self, then] {
    ILevelGoal* goal = self.get();
    if (!goal) return;
    goal->Control();
    if (then) then();
  };
  ILiveContent* effect = nullptr;
  if (ILiveContent* t = effectTemplate.get(); t && content && counter && counter->nodeTarget.IsPresent()) {
    try {
      effect = Content::Emit<ILiveContent>(t);
    } catch (const std::exception& e) {
      engine::Log::Warn("{}: no collection effect: {}", gameObject()->name, e.what());
    }
  }
  // With no effect to wait for, the arrival step runs immediately, so the counters are refreshed
  // and `then` still happens.
  if (!effect) return arrive();
  engine::Transform* folder = FieldAssistant::HasMain() ? FieldAssistant::main()->sceneFolder.get() : nullptr;
  effect->transform()->SetParent(folder, false);
  Utils::Reset(effect->transform());
  // The position is set after the change of parent and the reset, so the flight starts where the
  // piece is.
  effect->transform()->SetPosition(content->transform()->position());
  if (auto* fx = dynamic_cast<IBoardEffect*>(effect); fx && repaint) fx->Repaint(*repaint);
  // From here the overlay holds the arrival step, and the counters are not refreshed by this call
  // itself.
  IBoardOverlay::Get().LaunchCollectionFlight({effect, content, icon, counter->nodeTarget.get(), arrive});
}
