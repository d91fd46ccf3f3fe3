#pragma once
// The line bomb: set off, it sends a wave along its enabled directions (a row, a column, or any
// of the eight directions, with `offset` parallel lines beside each), one cell further every
// 0.06 s, until the wave leaves the played area. Line bombs are pooled ("Group_Rocket").
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "board/contents/HitContext.h"
#include "kit/values/EnumText.h"
#include "kit/values/Side.h"
#include "kit/values/int2.h"
#include "rule/bombs/StagedBomb.h"

class Slot;

class CrossGrayBomb : public StagedBomb {
 public:
  enum class Direction : int { Ngang = 0, Doc = 1, Random = 2 };
  static constexpr int reward = 250;

  Direction direction = Direction::Ngang;
  int offset = 0;
  bool top = false, topRight = false, right = false, bottomRight = false;
  bool bottom = false, bottomLeft = false, left = false, topLeft = false;
  engine::Ref<engine::GameObject> icon;
  float waitDestroying = 0.06f;

  static auto Fields() {
    using engine::Field;
    using C = CrossGrayBomb;
    return std::tuple_cat(
        ISlotContent::Fields(),
        std::tuple{Field("direction", &C::direction), Field("animatorController", &C::animatorController),
                   Field("offset", &C::offset), Field("top", &C::top), Field("topRight", &C::topRight),
                   Field("right", &C::right), Field("bottomRight", &C::bottomRight), Field("bottom", &C::bottom),
                   Field("bottomLeft", &C::bottomLeft), Field("left", &C::left), Field("topLeft", &C::topLeft),
                   Field("icon", &C::icon), Field("sprites", &C::sprites)});
  }

  void Awake() override;
  void Initialize() override;
  void OnCreateDestroyingEffect(ILiveContent* effect) override;
  void Serialize(pugi::xml_node) override {}
  bool SerializeText(std::string& out, std::string_view indent) override;
  void Deserialize(pugi::xml_node, SlotContent*) override {}
  void Explode() override;
  int GetCombinePriority() override { return 2; }
  engine::Routine Destroying() override;
  int destroyReward() override { return reward; }
  bool IsCompatibleWith(const LevelRule* rule) override;

  void Init(Direction d);
  // The enabled directions: Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left, TopLeft.
  std::vector<Side> Sides() const;
  void OnResetOrderSprite();

  // One cell of a line wave: the active slot `offset` steps from `coord` towards `offsetSide`
  // (its big object's root slot when a big object covers it) is hit with the context when it is
  // still in `hitGroup`, and leaves it, so that a slot is hit at most once per explosion.
  static void Hit(int2 coord, int offset, Side offsetSide, std::vector<Slot*>& hitGroup, const HitContextPtr& context);

  // The slots a line explosion at `p` along `sides` will hit: the slot at `p`, then for every step
  // outwards the cells of each direction whose main-line cell lies in the played area, with their
  // parallel lines (missing slots and repeats dropped, big objects by their root slots).
  static std::vector<Slot*> PlanLines(int2 p, std::vector<Side> sides, int offset);
  // One step of the wave at distance `step`; directions that left the played area are dropped.
  static void WaveStep(int2 p, int step, std::vector<Side>& sides, int offset, std::vector<Slot*>& hitGroup,
                       const HitContextPtr& context);
  // The wave directions in the order they are walked: Right, TopRight, ... BottomRight.
  static std::vector<Side> WalkOrder(const std::vector<Side>& sides);

 private:
};

template <>
struct engine::EnumNames<CrossGrayBomb::Direction> {
  static constexpr bool defined = true;
  static constexpr std::pair<std::string_view, CrossGrayBomb::Direction> names[] = {
      {"Ngang", CrossGrayBomb::Direction::Ngang},
      {"Doc", CrossGrayBomb::Direction::Doc},
      {"Random", CrossGrayBomb::Direction::Random}};
};
