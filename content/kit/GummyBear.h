#pragma once
// The gummy bear: a sweet lying under the chips of several cells (`size` in cells from its root,
// 2 x 2 unless the template says otherwise). The hits of its cells reach it (a match through one
// of them, a bomb, a booster) and the first one frees it, unless one of its cells still lies
// under a protect cover: then every hit goes by. Freed, it adds 10 points, its icon comes up
// above the chips (`cleanSorting`) and flies to the gummy-bear goal when the level has one.
//
// GummyBearGoal: clear the board of gummy bears; the counter shows how many are left.
#include <string>

#include "board/contents/IBigModifier.h"
#include "board/goals/CollectionGoal.h"
#include "content/contract/BoardContent.h"
#include "engine/render/SpriteRenderer.h"

class GummyBear : public IBigModifier, public IDestroyable, public IGoalExclusive {
 public:
  static constexpr int kReward = 10;
  engine::Vector2 size{2, 2};
  // The child "Icon" and its sprite, found at creation.
  engine::Ref<engine::SpriteRenderer> icon;
  std::string cleanSortingLayer = "Effects";
  int cleanSortingOrder = 30;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(
        IBigModifier::Fields(),
        std::tuple{Field("size", &GummyBear::size), Field("cleanSortingLayer", &GummyBear::cleanSortingLayer),
                   Field("cleanSortingOrder", &GummyBear::cleanSortingOrder)});
  }

  void Initialize() override;
  std::vector<int2> Shape() override;
  int Hit(HitContextPtr context) override;
  int destroyReward() override { return kReward; }
  engine::Routine Destroying() override;
  bool IsCompatibleWithGoal(ILevelGoal* goal) override;
  void Serialize(pugi::xml_node /*xContent*/) override {}
  void Deserialize(pugi::xml_node /*xContent*/, SlotContent* /*record*/) override {}

  // Some covered cell still lies under a protect cover.
  bool Covered() const;
};

class GummyBearGoal : public CollectionGoal {
 public:
  // Counts nothing by itself: each freed bear flies its icon here (Fly).
  void SetInfo(LevelGoalInfo* info, SessionInfo* session) override;
  void Fly(GummyBear* bear);
  // The gummy-bear goal of the running level, or none.
  static GummyBearGoal* Current();
};
