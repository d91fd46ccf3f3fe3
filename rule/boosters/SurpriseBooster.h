#pragma once
// Pre-level surprise: runs one booster chosen at random among those of `boostersInside` that fit
// the level. Spends one surprise item at once, plus what the chosen booster spends.
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "rule/boosters/IBooster.h"

class SurpriseBooster : public ISingleUseBooster {
 public:
  std::vector<engine::Ref<ISingleUseBooster>> boostersInside;
  engine::Ref<IBooster> logic;

  static auto Fields() {
    return std::tuple_cat(IBooster::Fields(),
                          std::tuple{engine::Field("boostersInside", &SurpriseBooster::boostersInside)});
  }
  void Initialize() override;
  void OnKill() override;
  engine::Routine Logic() override;
};
