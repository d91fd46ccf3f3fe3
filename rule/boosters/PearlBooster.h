#pragma once
// Pre-level pearl: drops chips of a named template onto the board and keeps dropping more every
// few moves for the rest of the level. Spends nothing.
#include <string>
#include <tuple>

#include "engine/Fields.h"
#include "rule/boosters/IBooster.h"

class PearlBooster : public ISingleUseBooster, public ILevelRuleExclusive {
 public:
  std::string ItemName;
  int ItemCount = 1;

  static auto Fields() {
    return std::tuple_cat(IBooster::Fields(), std::tuple{engine::Field("ItemName", &PearlBooster::ItemName),
                                                         engine::Field("ItemCount", &PearlBooster::ItemCount)});
  }
  engine::Routine Logic() override;
  bool IsCompatibleWith(const LevelRule* rule) override;
};
