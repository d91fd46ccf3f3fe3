#pragma once
// Lava: a stone chip that spreads. It breaks as a stone does (one match next to it or one hit,
// 500 points); after every spent move without a lava chip broken, lava takes over one destroyable
// chip next to it. Mixed with a bomb it runs its own explosion: its eight neighbours are hit and
// 3 to 8 other chips of the board turn to lava, each reached by a shot.
#include "content/contract/ContentReaction.h"
#include "content/obstacles/StoneChip.h"
#include "rule/bombs/IBomb.h"
#include "rule/effects/StrikeEffect.h"

class LavaChip : public StoneChip, public IMixable {
 public:
  // Set at the end of every lava destruction; the next growth is skipped and clears it.
  static inline bool crushed = false;
  static constexpr int kMinConverted = 3, kMaxConverted = 8;

  engine::Ref<StrikeEffect> rocketEffect;

  static auto Fields() {
    return std::tuple_cat(StoneChip::Fields(), std::tuple{engine::Field("rocketEffect", &LavaChip::rocketEffect)});
  }

  void OnEndDestroying() override;
  int GetMixingLogicPriority() override { return 10; }
  engine::Routine Mixing(IChip* secondChip) override;
};

class LavaChipReaction : public ContentReaction<LavaChip> {
 public:
  LavaChipReaction() { LavaChip::crushed = false; }
  int GetPriority() override { return 0; }
  ReactionType GetReactionType() override { return ReactionType::Move; }
  engine::Routine React() override;
};
