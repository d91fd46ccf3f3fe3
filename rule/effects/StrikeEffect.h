#pragma once
// Projectiles that fly from where they are played to a target (a transform they follow, or a
// fixed point), hold gravity while they fly, and run an on-arrival routine before they die.
// The flight law is the subclass's: NodeEffect interpolates from the start to the target, bent by
// a random offset; RocketEffect flies at constant speed, bent by a shrinking offset.
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Math.h"
#include "kit/values/FloatRange.h"
#include "kit/values/FloatRangeField.h"
#include "rule/effects/IEffect.h"

class StrikeEffect : public IEffect {
 public:
  bool isComplete = false;
  std::function<void()> onReach = [] {};
  // Run on arrival and awaited before the strike dies.
  std::optional<engine::Routine> onReachRoutine;
  bool gravityLocker = true;
  bool isLinear = false;
  engine::Ref<engine::GameObject> objFxReach;
  engine::Ref<engine::Transform> target;
  engine::Vector3 targetPosition{};
  engine::Vector3 startPosition{};

  static auto Fields() {
    return std::tuple_cat(IEffect::Fields(), std::tuple{engine::Field("gravityLocker", &StrikeEffect::gravityLocker),
                                                        engine::Field("isLinear", &StrikeEffect::isLinear),
                                                        engine::Field("objFxReach", &StrikeEffect::objFxReach)});
  }

  void Initialize() override;
  void OnKill() override;
  bool IsComplete() override { return isComplete; }
  void Launch() override;

  void SetTarget(engine::Transform* t) { target = t; }
  void SetTarget(engine::Vector3 position) {
    target = nullptr;
    targetPosition = position;
  }

  virtual std::vector<std::string> GetSoundNames() { return {"OnAwake", "OnDeath"}; }
  virtual std::vector<std::string> GetAnimationNames() { return {"OnAwake", "OnDeath"}; }
  // Runs after arrival; nothing in the base.
  virtual engine::Routine Death();
  // The position of the next frame on the way to `target`.
  virtual engine::Vector3 GetNewPosition(engine::Vector3 target) = 0;

 private:
  engine::Routine Flight();
  void ReleaseGravity();
  // Moves a child of that name under the effect's parent, where it stays, and activates it.
  void DetachChild(const std::string& name);
};

class NodeEffect : public StrikeEffect {
 public:
  FloatRange offsetDistace;
  FloatRange offsetAngle;
  engine::Vector3 offset{};
  float time = 1.f;

  static auto Fields() {
    return std::tuple_cat(StrikeEffect::Fields(), std::tuple{engine::Field("offsetDistace", &NodeEffect::offsetDistace),
                                                             engine::Field("offsetAngle", &NodeEffect::offsetAngle)});
  }

  void Initialize() override;
  engine::Routine Death() override;
  engine::Vector3 GetNewPosition(engine::Vector3 target) override;
};

class RocketEffect : public StrikeEffect {
 public:
  FloatRange speed;
  FloatRange offsetDistace;
  FloatRange offsetAngle;
  float _speed = 0;
  engine::Vector3 offset{};
  std::optional<float> distance;

  static auto Fields() {
    return std::tuple_cat(StrikeEffect::Fields(),
                          std::tuple{engine::Field("speed", &RocketEffect::speed),
                                     engine::Field("offsetDistace", &RocketEffect::offsetDistace),
                                     engine::Field("offsetAngle", &RocketEffect::offsetAngle)});
  }

  void Initialize() override;
  engine::Vector3 GetNewPosition(engine::Vector3 target) override;
};
