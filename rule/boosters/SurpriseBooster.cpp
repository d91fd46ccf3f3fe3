/*
 * Draws the inner booster already in Initialize and emits it as a child, held in logic. Logic
 * later runs that child's own Logic, and OnKill takes the child down together with this booster.
 */
#include "rule/boosters/SurpriseBooster.h"

#include "engine/Log.h"
#include "kit/Utils.h"
#include "kit/content/Content.h"
#include "rule/boosters/BoosterPanel.h"

void SurpriseBooster::Initialize() {
  IBooster::Initialize();
  std::vector<ISingleUseBooster*> fitting;
  // Unfit entries are dropped before the draw; a booster listed twice enters it twice.
  for (auto& ref : boostersInside)
    if (ISingleUseBooster* b = ref.get(); b && BoosterPanel::Validate(b)) fitting.push_back(b);
  if (fitting.empty()) {
    engine::Log::Info("SurpriseBooster: no booster inside fits the level");
    return;
  }
  ISingleUseBooster* chosen = Utils::GetRandom(fitting);
  IBooster* inner = nullptr;
  try {
    inner = Content::Emit<IBooster>(chosen);
  } catch (const std::exception& e) {
    engine::Log::Error("SurpriseBooster: cannot emit {}: {}", chosen->gameObject()->name, e.what());
  }
  if (!inner) return;
  inner->transform()->SetParent(transform(), false);
  inner->transform()->localPosition = engine::Vector3::zero();
  inner->transform()->localRotation = 0;
  inner->transform()->localScale = engine::Vector3::one();
  logic = inner;
}

void SurpriseBooster::OnKill() {
  if (IBooster* inner = logic.get()) inner->Kill();
  IBooster::OnKill();
}

engine::Routine SurpriseBooster::Logic() {
  // Nothing fits the level: nothing runs and nothing is spent.
  if (!logic.IsPresent()) co_return;
  // The surprise is spent before the inner booster starts, however that one ends.
  OnBoosterUsed();
  // The coroutine belongs to the inner booster, while this routine waits for its end.
  engine::RoutineHandle inner = logic.get()->StartCoroutine(logic.get()->Logic(), "Logic");
  co_await inner;
}
