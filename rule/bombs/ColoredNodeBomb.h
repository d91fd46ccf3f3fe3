#pragma once
// The lightning bomb. Set off alone it strikes every plain chip of its colour and, a second after
// the last strike left, hits them all in one hit context; mixed with another bomb it turns each
// struck chip into a copy of that bomb and then sets every copy off. NodeBomb carries the
// explosion, ColoredNodeBomb is the coloured bomb the game places, LightningBombAnim its look.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "board/contents/IChip.h"
#include "engine/anim/SkeletonAnimation.h"
#include "rule/bombs/IBomb.h"
#include "rule/effects/StrikeEffect.h"

class Slot;

class NodeBomb : public IChip, public IBomb, public IMixable {
 public:
  static constexpr int reward = 1000;

  int mixingPriority = 0;
  engine::Ref<StrikeEffect> rocketEffect;
  float waitFx = 0.06f;
  float wait = 1.f;
  ItemColor targetColor = ItemColor::Unknown;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(ISlotContent::Fields(), std::tuple{Field("mixingPriority", &NodeBomb::mixingPriority),
                                                             Field("rocketEffect", &NodeBomb::rocketEffect)});
  }

  void Serialize(pugi::xml_node) override {}
  bool SerializeText(std::string& out, std::string_view indent) override;
  void Deserialize(pugi::xml_node, SlotContent*) override {}
  void Explode() override;
  int GetCombinePriority() override { return 10; }
  engine::Routine Destroying() override;
  int destroyReward() override { return reward; }
  int GetMixingLogicPriority() override { return mixingPriority; }
  engine::Routine Mixing(IChip* secondChip) override;
  virtual void StartDestroy() {}
  virtual void EndDestroy() {}
  // The active slots whose content is a plain chip of exactly the target colour, in board order.
  virtual std::vector<Slot*> GetTargets(IChip* secondChip);

  // What a strike does when it reaches its slot in a mix: a chip under a protecting cover is hit
  // at once; any other chip is replaced by a new bomb made from the reference, in the target
  // colour. Then the strike waits its time.
  static engine::Routine EmitBomb(engine::Ref<Slot> target,
                                  std::shared_ptr<std::vector<engine::Ref<ISlotContent>>> created,
                                  engine::Ref<IChip> reference, ItemColor color, float waitTime);
  static engine::Routine WaitOnly(float waitTime);
};

// The look of the placed lightning bomb, played on a skeletal animation with one skin per colour.
class LightningBombAnim : public ILiveContent {
 public:
  enum class State : int { xuat_hien = 0, idle = 1, bat_dau_no = 2, dang_no = 3, ket_thuc_no = 4 };

  engine::Ref<engine::SkeletonAnimation> skeleton;
  std::vector<const engine::SkeletonAnimationData*> anims;
  State state = State::xuat_hien;
  std::array<bool, 5> stateLoop{false, true, false, true, false};
  std::array<std::vector<State>, 5> nextStates{
      std::vector<State>{State::idle}, {}, std::vector<State>{State::dang_no}, {}, {}};
  bool IsInit = false;

  static auto Fields() { return std::tuple{engine::Field("skeleton", &LightningBombAnim::skeleton)}; }

  void Awake() override;
  void SetState(State s);
  void ChangeState();
  void SetColor(ItemColor c);
  // The skin name of a colour.
  static const char* SkinOf(ItemColor c);

 private:
  engine::Routine Wire();
  engine::Routine Showing(State s);
  void OnComplete();
};

class ColoredNodeBomb : public NodeBomb, public IColored, public ICanNotMerge, public INeedToBeSetup {
 public:
  engine::Ref<LightningBombAnim> anim;
  ItemColor _color = ItemColor::Unknown;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(NodeBomb::Fields(),
                          std::tuple{Field("anim", &ColoredNodeBomb::anim), Field("color", &ColoredNodeBomb::_color)});
  }

  void Serialize(pugi::xml_node xContent) override;
  void Deserialize(pugi::xml_node xContent, SlotContent* slotContent) override;
  void StartDestroy() override;
  void EndDestroy() override;
  ItemColor color() const override { return _color; }
  void color(ItemColor value) override { _color = value; }
  void OnSetupByContentInfo(Slot* slot, SlotContent* info) override;
  void OnSetup(Slot* slot) override;

 private:
  engine::Routine Init();
};
