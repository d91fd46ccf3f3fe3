#pragma once
// The tokens of the barrel (Apple) and the coconut tree (Coconut): never in a slot, owned and
// shown by their spawner. A collection adds 500 points, announces the token as about to be
// destroyed (collection goals count it there), and shows its `effect` object for 1 s. The
// token is never killed by its collection; its spawner shows it again for the next one.
#include <tuple>

#include "board/contents/ISlotContent.h"

class Token : public ISlotContent {
 public:
  static constexpr int kPoints = 500;

  // Shown while the token is collected.
  engine::Ref<engine::GameObject> effect;
  float wait = 1.f;

  static auto Fields() {
    return std::tuple_cat(ISlotContent::Fields(), std::tuple{engine::Field("effect", &Token::effect)});
  }

  void Serialize(pugi::xml_node /*xContent*/) override {}
  void Deserialize(pugi::xml_node /*xContent*/, SlotContent* /*record*/) override {}
  // The collection.
  engine::Routine Destroying();
};

class Apple : public Token {};
class Coconut : public Token {};
