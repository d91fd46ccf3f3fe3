#pragma once
// The transform stone: a block that shows one of four looks. Every adjacent match of plain chips
// and every bomb explosion that takes in its slot turns it to the next look (0, 1, 2, 3, 0, ...).
// No hit destroys a single stone: when every stone on the board shows the target look of the
// level's TransformStoneCollectionGoal, TransformStoneReaction (a Match reaction of priority 1)
// links them in a ring, one flying link at a time, and destroys them all (500 points each).
#include <string>
#include <tuple>
#include <vector>

#include "board/contents/IBlock.h"
#include "content/contract/BoardContent.h"
#include "content/contract/ContentReaction.h"

class TransformStone : public LayeredContent<IBlock> {
 public:
  static constexpr int kLooks = 4;
  // Seconds a link is expected to fly.
  static constexpr float kLinkTime = 1.f;

  // One object per look; only the current look's is shown.
  std::vector<engine::Ref<engine::GameObject>> transforms;
  int transformCount = kLooks;
  int curTransform = 0;
  // Set by the final sequence: only then does a hit destroy the stone.
  bool canDestroy = false;
  // The link that flies from this stone to the next in the final sequence (a strike effect).
  std::string mixingNodeEffect;

  static auto Fields() {
    return std::tuple_cat(ISlotContent::Fields(),
                          std::tuple{engine::Field("transforms", &TransformStone::transforms),
                                     engine::Field("mixingNodeEffect", &TransformStone::mixingNodeEffect)});
  }

  int Hit(HitContextPtr context) override;
  bool CanItContainChip() override { return false; }
  int GetLayerCount() override { return int(transforms.size()); }
  int destroyLayerReward() override { return 100; }
  engine::Routine Destroying() override;
  void OnSetupByContentInfo(Slot* slot, SlotContent* info) override;
  void Serialize(pugi::xml_node /*xContent*/) override {}
  void Deserialize(pugi::xml_node /*xContent*/, SlotContent* /*record*/) override {}
  void OnHitSolution(HitContext* context) override;

  void ChangeNextTransform();
  void UpdateTransform();
  // Shows look `look` on the stone's "Icon".
  void ShowIcon(int look);
};

class TransformStoneReaction : public ContentReaction<TransformStone> {
 public:
  int GetPriority() override { return 1; }
  ReactionType GetReactionType() override { return ReactionType::Match; }
  engine::Routine React() override;
};
