#pragma once
// The compass: a chip whose needle points at one of its four straight neighbours. Only a tapped
// match that takes in the chip the needle points at destroys it; matches on its other sides,
// bombs and boosters leave it whole. After every tap or booster use the needle turns a quarter
// clockwise (Top, Right, Bottom, Left).
#include "board/contents/IChip.h"
#include "content/contract/BoardContent.h"
#include "content/contract/ContentDesignCheck.h"
#include "content/contract/ContentReaction.h"
#include "kit/values/Side.h"

class LaBan : public BoardContent<IChip>, public IDesignChecked {
 public:
  Side currentSide = Side::Null;
  // Set by a match on the pointed side just before it strikes; the compass takes hits only then.
  bool canDestroy = false;
  // The needle, turned to the side it points at.
  engine::Ref<engine::GameObject> needle;

  static auto Fields() {
    return std::tuple_cat(ISlotContent::Fields(), std::tuple{engine::Field("needle", &LaBan::needle)});
  }

  int Hit(HitContextPtr context) override;
  void OnHitSolution(HitContext* context) override;
  void OnSetupByContentInfo(Slot* slot, SlotContent* info) override;
  engine::Routine Destroying() override;
  void Serialize(pugi::xml_node xContent) override;
  void Deserialize(pugi::xml_node xContent, SlotContent* record) override;
  void CheckDesign(const DesignPlace& place, std::vector<DesignNote>& notes) override { place.Direction(notes); }

  // A quarter turn clockwise: Top, Right, Bottom, Left, Top; any other side gives Top.
  static Side GetNextSide(Side side);
  void OnNextDirection();
  // Plays the side's needle clip and turns the needle; a side without a clip changes nothing.
  void ChangeSpriteBySide(Side side);
};

class LaBanReaction : public ContentReaction<LaBan> {
 public:
  int GetPriority() override { return 1; }
  ReactionType GetReactionType() override { return ReactionType::Match; }
  engine::Routine React() override;
};
