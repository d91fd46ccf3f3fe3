#pragma once
// The dynamite: a coloured chip with a move counter (its layer). Every spent move counts it down;
// at zero it explodes and the level is lost the next time the board waits for a tap (a move that
// meets every goal still wins). It joins groups of its colour like a plain chip, and any hit the
// board accepts destroys it at once, whatever its counter shows (1 point).
//
// `counter` shows the moves left, `warningObject` shows below 4, `explosionEffect` plays where it
// explodes. A dynamite made during play takes a colour in play and 5 to 10 moves.
#include <string>
#include <vector>

#include "board/contents/IChip.h"
#include "content/contract/BoardContent.h"
#include "content/contract/ContentDesignCheck.h"
#include "content/contract/ContentReaction.h"
#include "engine/render/TextRenderer.h"
#include "kit/values/IntRange.h"
#include "rule/effects/IEffect.h"

class Dynamite : public LayeredContent<IChip>, public IColored, public IDesignChecked {
 public:
  static constexpr int kWarningBelow = 4;

  engine::Ref<IEffect> explosionEffect;
  engine::Ref<engine::TextRenderer> counter;
  IntRange randomLayerRange{5, 10};
  engine::Ref<engine::GameObject> warningObject;
  ItemColor _color = ItemColor::Unknown;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(ISlotContent::Fields(), std::tuple{Field("explosionEffect", &Dynamite::explosionEffect),
                                                             Field("counter", &Dynamite::counter),
                                                             Field("warningObject", &Dynamite::warningObject)});
  }

  std::vector<std::string> GetAnimationNames() override;
  int Hit(HitContextPtr context) override;
  void Serialize(pugi::xml_node xContent) override;
  void Deserialize(pugi::xml_node xContent, SlotContent* record) override;
  ItemColor color() const override { return _color; }
  void color(ItemColor value) override { _color = value; }
  int GetLayerCount() override { return 99; }
  void OnChangeLayer(int layer) override;
  engine::Routine Destroying() override;
  int destroyReward() override { return 1; }
  bool ListensToMatches() const override { return false; }
  void OnSetupByContentInfo(Slot* slot, SlotContent* info) override;
  void OnSetup(Slot* slot) override;
  void CheckDesign(const DesignPlace& place, std::vector<DesignNote>& notes) override;

  // Goes off where it stands: the clip and effect, then it leaves the board at once, without
  // points or destroyed events.
  void Explosion();
};

class DynamiteReaction : public ContentReaction<Dynamite> {
 public:
  int GetPriority() override { return 200; }
  ReactionType GetReactionType() override { return ReactionType::Move; }
  engine::Routine React() override;

  // Turns the next Wait of the level into YouLose; one listener however many dynamites explode.
  static void ListenForFail();
};
