#pragma once
// The icon of a reward (coins, lives, items, puzzle pieces) that flies to its counter when the
// game grants it, optionally growing first, and bursts there.
#include <functional>
#include <string>
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

class Fx_ClampItem : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> icon;
  engine::Ref<engine::ParticleSystem> particleDone;
  std::string audioStart;  // empty: no sound
  std::string audioClip;   // empty: no sound
  bool useScaleIcon = false;
  engine::Ref<engine::TextRenderer> txtValue;

  static auto Fields() {
    return std::tuple{engine::Field("icon", &Fx_ClampItem::icon),
                      engine::Field("particleDone", &Fx_ClampItem::particleDone),
                      engine::Field("audioStart", &Fx_ClampItem::audioStart),
                      engine::Field("audioClip", &Fx_ClampItem::audioClip),
                      engine::Field("useScaleIcon", &Fx_ClampItem::useScaleIcon),
                      engine::Field("txtValue", &Fx_ClampItem::txtValue)};
  }

  // Flies from `pos` to `targetPos` in speed x 0.5 s after `delay` seconds (after growing for 1 s
  // with useScaleIcon) and calls `done` (may be none) when it gets there; `value` is the amount shown.
  void OnRun(engine::Vector3 pos, engine::Vector3 targetPos, float speed, float delay, std::function<void()> done,
             int value);
  void PlayAnim() {}

 private:
  void Arrive(const std::function<void()>& done);
  engine::Routine Finish();
};
