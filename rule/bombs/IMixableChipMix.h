#pragma once
// The lightning mix: the mixable bomb of the pair runs its own mixing logic with the other bomb as
// its partner.
#include "rule/bombs/IChipMix.h"

class IMixableChipMix : public IChipMix {
 public:
  static constexpr const char* kNotMixable = "IMixableChipMix: one of mixed chips must implement IMixable interface";

  engine::Routine logic;

  static auto Fields() { return IChipMix::Fields(); }

  void Prepare(IChip* first, IChip* second, int2 position) override;
  engine::Routine Destroying() override;
  // Only a pair with a mixable bomb can run.
  bool CanMix(IChip* first, IChip* second) override;
};
