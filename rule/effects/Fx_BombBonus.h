#pragma once
// A projectile with a trail: flies from one point to another in `Duration` seconds and reports
// its arrival (the end bonus sends one from the moves counter to every slot that becomes a bomb).
// It is gone in the frame of arrival, or once its end particles have played.
#include <functional>
#include <tuple>

#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "kit/content/ILiveContent.h"

class Fx_BombBonus : public ILiveContent {
 public:
  engine::Ref<engine::ParticleSystem> startParticle;
  engine::Ref<engine::ParticleSystem> endParticle;
  // Particles left behind on the way; cleared at each launch, so a pooled projectile starts clean.
  engine::Ref<engine::ParticleSystem> trail;
  float Duration = 0.4f;

  static auto Fields() {
    return std::tuple{engine::Field("startParticle", &Fx_BombBonus::startParticle),
                      engine::Field("endParticle", &Fx_BombBonus::endParticle),
                      engine::Field("trail", &Fx_BombBonus::trail), engine::Field("Duration", &Fx_BombBonus::Duration)};
  }

  // Flies from `pos` to `target` (both at depth 0); `callback` (may be none) runs on arrival.
  // `randomdirection` does not change the flight.
  void Run(engine::Vector2 pos, engine::Vector2 target, std::function<void()> callback, bool randomdirection);

 private:
  void Finish();
  engine::Routine WaitEndParticle();
};
