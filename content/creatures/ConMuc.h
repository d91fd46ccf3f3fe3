#pragma once
// The squid (ConMuc): a creature in the chip place. A match next to it or any hit first stuns
// it; a blow while it is stunned destroys it. A free squid jumps, after every spent move, into
// the place of a plain chip on one of its four sides (the two swap), and when its jump ends it
// spits ink at its new straight neighbours: every plain chip the ink reaches becomes an ink chip
// ("KeoMuc") of the same colour.
//
// ConMucAnim plays the squid's skeleton: its animations by index, 0 the idle loop, 1 the
// stunned loop, 2 the jump "jamp" (at double speed); the end of the jump calls NhaMucAction.
// `looks` (optional) holds one child per state, shown while the state is on.
//
// KeoMuc, the ink chip: a plain chip blotted with ink. It keeps its colour (and its emblem under
// the ink) but can be neither tapped nor matched; a match of plain chips next to it, a bomb or a
// booster washes it away for good (100 points).
#include <functional>
#include <string>
#include <vector>

#include "board/contents/IChip.h"
#include "content/contract/BoardContent.h"
#include "content/contract/ContentReaction.h"
#include "engine/anim/SkeletonAnimation.h"
#include "rule/effects/Fx_BombBonus.h"

class ConMucAnim : public engine::Component {
 public:
  enum class State : int { Idle = 0, Choang = 1, Jump = 2 };
  static constexpr const char* kJump = "jamp";

  engine::Ref<engine::SkeletonAnimation> skeleton;
  std::vector<const engine::SkeletonAnimationData*> anims;
  State state = State::Idle;
  std::function<void()> NhaMucAction;
  bool IsInit = false;
  std::vector<engine::Ref<engine::GameObject>> looks;

  static auto Fields() {
    return std::tuple{engine::Field("skeleton", &ConMucAnim::skeleton), engine::Field("looks", &ConMucAnim::looks)};
  }

  void Start() override;
  void SetState(State value, bool isLoop);

 private:
  engine::Routine Starting();
  engine::Routine SetAnim(const engine::SkeletonAnimationData* animation, bool loop);
  void OnComplete(engine::TrackEntry& entry);
  void ShowLook();
};

class ConMuc : public BoardContent<IChip>, public IGeneratedWithProbability, public IGenerated {
 public:
  enum class State : int { Normal = 0, Choang = 1 };
  static constexpr int kChoangTime = 2;

  engine::Ref<ConMucAnim> anim;
  engine::Ref<Fx_BombBonus> fx_NhaMuc;
  State _state = State::Normal;
  int choangTime = kChoangTime;

  static auto Fields() {
    return std::tuple_cat(ISlotContent::Fields(), std::tuple{engine::Field("anim", &ConMuc::anim),
                                                             engine::Field("fx_NhaMuc", &ConMuc::fx_NhaMuc)});
  }

  State state() const { return _state; }
  void state(State value);

  void Initialize() override;
  void Start() override;
  void OnHitSolution(HitContext* context) override;
  int Hit(HitContextPtr context) override;
  engine::Routine Destroying() override { return OneHitEnd(); }

  // The squid's share of the creature step.
  void React();
  // The jump into a neighbouring plain chip's place.
  void Action();
  // The ink at the squid's straight neighbours.
  void NhaMuc();

 private:
  engine::Routine WaitForAnim();
};

class ConMucReaction : public ContentReaction<ConMuc> {
 public:
  static constexpr float kAcceleration = 5;
  static constexpr float kStepSeconds = 0.7f;
  int GetPriority() override { return 1; }
  ReactionType GetReactionType() override { return ReactionType::Move; }
  engine::Routine React() override;
};

class KeoMuc : public BoardContent<IChip>, public IColored, public ICanNotTouch, public ICanNotMerge {
 public:
  static constexpr int kReward = 100;
  ItemColor _color = ItemColor::Unknown;

  static auto Fields() { return ISlotContent::Fields(); }

  ItemColor color() const override { return _color; }
  void color(ItemColor value) override { _color = value; }
  int destroyReward() override { return kReward; }
  engine::Routine Destroying() override;
};
