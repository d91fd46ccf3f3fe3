#pragma once
// The area bomb: set off, it plays its end state and then hits its eight neighbours at once, in
// one hit context. Area bombs are pooled: when done they go back to the pool's "Group_Bomb".
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "rule/bombs/StagedBomb.h"

class GrayBomb : public StagedBomb {
 public:
  static constexpr int reward = 500;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(ISlotContent::Fields(), std::tuple{Field("animatorController", &GrayBomb::animatorController),
                                                             Field("sprites", &GrayBomb::sprites)});
  }

  void Initialize() override;
  void Serialize(pugi::xml_node) override {}
  bool SerializeText(std::string& out, std::string_view indent) override;
  void Deserialize(pugi::xml_node, SlotContent*) override {}
  void Explode() override;
  int GetCombinePriority() override { return 3; }
  engine::Routine Destroying() override;
  int destroyReward() override { return reward; }
  bool IsCompatibleWith(const LevelRule* rule) override;

  void OnResetOrderSprite();
};
