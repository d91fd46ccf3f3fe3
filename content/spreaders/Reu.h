#pragma once
// Moss (Reu): a chip that spreads. After every spent move in which no moss was hit, one new moss
// grows into a free straight neighbour of a moss (an empty slot or one with a plain chip, which
// goes without points), after the growth animation of a neighbouring moss. A match of plain chips
// next to moss destroys every moss it touches and holds the growth back for that move; so does
// an explosion on a moss.
//
// ReuAnim plays the growth: a skeleton whose four animations grow up, right, left and down, in
// that order; `renderer` (the growing tendril) shows only while one plays, turned to its side.
#include <functional>
#include <mutex>
#include <vector>

#include "board/contents/IChip.h"
#include "content/contract/BoardContent.h"
#include "content/contract/ContentReaction.h"
#include "engine/anim/SkeletonAnimation.h"

class ReuAnim : public engine::Component {
 public:
  enum class State : int { len = 0, phai = 1, trai = 2, xuong = 3 };

  engine::Ref<engine::SkeletonAnimation> skeleton;
  std::vector<const engine::SkeletonAnimationData*> anims;
  engine::Ref<engine::GameObject> renderer;
  State state = State::len;
  std::function<void()> animEvent;
  bool IsInit = false;

  static auto Fields() {
    return std::tuple{engine::Field("skeleton", &ReuAnim::skeleton), engine::Field("renderer", &ReuAnim::renderer)};
  }

  void Start() override;
  void SetState(State value);

 private:
  engine::Routine Starting();
  engine::Routine Play(const engine::SkeletonAnimationData* animation);
  void ShowRenderer(bool shown);
};

class Reu : public BoardContent<IChip> {
 public:
  // Moss hits since the board last waited for a tap (one per match, one per explosion group).
  static inline int crushed = 0;

  engine::Ref<ReuAnim> anim;

  static auto Fields() { return std::tuple_cat(ISlotContent::Fields(), std::tuple{engine::Field("anim", &Reu::anim)}); }

  void Initialize() override;
  // Moss has one listener for the whole board (OnContentDestroyed), not one per moss.
  bool ListensToMatches() const override { return false; }
  engine::Routine Destroying() override;

  static void OnContentDestroyed(HitContext* context);
};

class ReuReaction : public ContentReaction<Reu> {
 public:
  static constexpr float kGrowSeconds = 0.8f;
  std::mutex newLock;

  // A new level starts with no moss hit.
  ReuReaction() { Reu::crushed = 0; }
  int GetPriority() override { return 1; }
  ReactionType GetReactionType() override { return ReactionType::Move; }
  void Reset() override { Reu::crushed = 0; }
  engine::Routine React() override;

  // A slot moss may grow into: active, no block, no moss, and empty or holding a plain chip.
  static bool CanGrowInto(const Slot* slot);
};
