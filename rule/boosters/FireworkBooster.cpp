/*
 * Turns one tap on a coloured slot into a hit on each candidate slot of that colour. Logic
 * collects the coloured slots, waits for the tap through TornadoBooster, lets a rocket fly to a
 * random point near the camera's centre, and launches the strikes from where it burst. An effect
 * that cannot be emitted is skipped, and the hits still happen.
 */
#include "rule/boosters/FireworkBooster.h"

#include <memory>

#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "board/view/GameCamera.h"
#include "engine/render/Camera.h"
#include "kit/content/Content.h"
#include "kit/values/PlayRandom.h"
#include "rule/boosters/BoosterAssistant.h"
#include "rule/boosters/TornadoBooster.h"

engine::Routine FireworkBooster::Logic() {
  std::vector<engine::Ref<Slot>> candidates;
  for (auto& [position, ref] : Slot::allActive)
    if (Slot* s = ref.get(); s && ItemColorUtils::IsPhysicalColor(s->color())) candidates.push_back(ref);
  engine::Routine tap = TornadoBooster::WaitForTap(engine::Ref<IMultipleUseBooster>(this), candidates, &slot);
  co_await std::move(tap);
  if (IsCanceled()) co_return;

  const ItemColor color = slot.get()->color();
  std::vector<engine::Ref<Slot>> targets;
  // Colours are read after the tap, so a candidate that vanished or changed colour during the wait
  // is left out.
  for (auto& c : candidates)
    if (Slot* s = c.get(); s && s->color() == color) targets.push_back(c);

  engine::Vector3 aim{};
  if (engine::Camera* camera = GameCamera::camera.get()) aim = camera->transform()->position();
  // With the camera at (0, 0) and rolls of 1.5 and -0.5, the aim is (1.5, -0.5, 0) and the rocket
  // starts at (-2.5, -12.5, 0).
  aim.x += PlayRandom::Range(-2.f, 2.f);
  aim.y += PlayRandom::Range(-2.f, 2.f);
  aim.z = 0;
  // Stays the strikes' starting point if there is no rocket, or if it is gone before its position
  // can be read.
  engine::Vector3 burst = aim;
  RocketEffect* rocket = nullptr;
  if (rocketEffect.IsPresent()) {
    try {
      rocket = Content::Emit<RocketEffect>(rocketEffect.get());
    } catch (const std::exception&) {
      rocket = nullptr;
    }
  }
  if (rocket) {
    auto exploded = std::make_shared<bool>(false);
    engine::Ref<RocketEffect> rocketRef(rocket);
    rocket->transform()->SetPosition(aim + engine::Vector3(-4, -12, 0));
    rocket->SetTarget(aim);
    rocket->onReach = [exploded] { *exploded = true; };
    rocket->Play();
    // A rocket that is gone before it arrives counts as burst.
    auto burstDone = [exploded, rocketRef] { return *exploded || !rocketRef.IsPresent(); };
    co_await engine::Until(burstDone);
    if (rocketRef.IsPresent()) burst = rocketRef.get()->transform()->position();
  }
  for (auto& target : targets) {
    StrikeEffect* strike = nullptr;
    if (strikeEffect.IsPresent()) {
      try {
        strike = Content::Emit<StrikeEffect>(strikeEffect.get());
      } catch (const std::exception&) {
        strike = nullptr;
      }
    }
    engine::Ref<Slot> hit = target;
    // Without a strike the slot is hit at once, so a missing effect costs only the visuals.
    if (!strike) {
      if (Slot* s = hit.get()) s->HitAndScore();
      continue;
    }
    strike->transform()->SetPosition(burst);
    strike->Repaint(color);
    if (Slot* s = hit.get()) strike->SetTarget(s->transform());
    // The handler holds a reference, not a pointer, because the slot may vanish while the strike
    // is in flight.
    strike->onReach = [hit] {
      if (Slot* s = hit.get()) s->HitAndScore();
    };
    strike->Play();
  }
  // The item is spent once the strikes are launched. The routine does not wait for them to land.
  OnBoosterUsed();
  if (SessionInfo::current)
    if (LevelRule* rule = SessionInfo::current->rule.get()) rule->matchDate += 1;
  if (BoosterAssistant::HasMain()) BoosterAssistant::main()->boosterMode.reset();
}
