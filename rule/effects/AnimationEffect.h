#pragma once
// An effect that plays one clip ("Effect", then "Idle" when the object knows it) and is complete
// once its clip player plays nothing.
#include <string>
#include <vector>

#include "rule/effects/IEffect.h"

class AnimationEffect : public IEffect {
 public:
  static constexpr const char* clipName = "Effect";

  static auto Fields() { return IEffect::Fields(); }

  bool IsComplete() override;
  void Launch() override;
  virtual std::vector<std::string> GetAnimationNames() { return {clipName}; }
};
