/*
 * Sends bonus moves on a timer, in one static coroutine that both extra-moves boosters await. Each
 * move is either carried by an emitted effect that adds it on reaching the counter, or added on
 * the spot. Both ways run the same lambda, which also lowers a shared count, and the routine ends
 * once that count is down to zero.
 */
#include "rule/boosters/ExtraMovesBooster.h"

#include <memory>

#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "kit/content/Content.h"
#include "kit/content/ObjectTag.h"
#include "kit/ui/WorldPoint.h"

engine::Routine ExtraMovesBooster::SendMoves(engine::Ref<IBooster> booster, int movesCount,
                                             engine::Ref<NodeEffect> effect) {
  int remaining = movesCount;
  engine::Ref<engine::GameObject> emitter = ObjectTag::GetFirst("BottomDeep");
  engine::Ref<engine::GameObject> counter = ObjectTag::GetFirst("MovesCounter");
  co_await engine::Seconds(0.1);
  // Shared with the arrival handlers, which may run after this routine has gone.
  auto pending = std::make_shared<int>(movesCount);
  // The count drops even when there is no current session, so the final wait does not hang on the
  // session still being there.
  auto addOne = [pending] {
    if (SessionInfo::current) SessionInfo::current->AddMove();
    --*pending;
  };
  while (remaining > 0) {
    --remaining;
    NodeEffect* fx = nullptr;
    if (effect.IsPresent() && emitter.IsPresent() && counter.IsPresent()) {
      try {
        fx = Content::Emit<NodeEffect>(effect.get());
      } catch (const std::exception&) {
        fx = nullptr;
      }
    }
    if (fx) {
      if (FieldAssistant::HasMain())
        if (engine::Transform* folder = FieldAssistant::main()->sceneFolder.get()) {
          // Parenting and the local reset come first, because a reset after SetPosition would undo
          // the start point.
          fx->transform()->SetParent(folder, false);
          fx->transform()->localPosition = engine::Vector3::zero();
          fx->transform()->localRotation = 0;
          fx->transform()->localScale = engine::Vector3::one();
        }
      fx->transform()->SetPosition(WorldPointOf(emitter.get()->transform()));
      fx->SetTarget(counter.get()->transform());
      fx->onReach = addOne;
      fx->Play();
    } else {
      addOne();
    }
    co_await engine::Seconds(0.2);
  }
  // With 5 moves the sends fall at 0.1, 0.3, 0.5, 0.7 and 0.9 s, so this runs at about 1.1 s. The
  // booster is looked up again because it may have gone during the waits.
  if (IBooster* b = booster.get()) b->OnBoosterUsed();
  auto landed = [pending] { return *pending <= 0; };
  co_await engine::Until(landed);
}

engine::Routine ExtraMovesBooster::Logic() {
  engine::Routine run = SendMoves(engine::Ref<IBooster>(this), movesCount, effect);
  co_await std::move(run);
}
