#pragma once
// The star that flies into the score gauge when the session reaches a star: it grows in at its
// start, then shrinks to half while it flies to the gauge's star, and bursts there.
#include <functional>
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Animation;
}

class Fx_StarHit : public engine::Component {
 public:
  // The star's picture; hidden on arrival.
  engine::Ref<engine::Graphic> icon;
  // Played on arrival when set; the object goes once it has stopped.
  engine::Ref<engine::ParticleSystem> particleDone;

  static auto Fields() {
    return std::tuple{engine::Field("icon", &Fx_StarHit::icon),
                      engine::Field("particleDone", &Fx_StarHit::particleDone)};
  }

  // Flies from `from` to `to` (positions in the space of the object's parent) and calls `done` on
  // arrival. `speed` and `delay` do not change the flight.
  void OnRun(engine::Vector3 from, engine::Vector3 to, float speed, float delay, std::function<void()> done);
  void PlayAnim();

 private:
  engine::Routine Finish();
};
