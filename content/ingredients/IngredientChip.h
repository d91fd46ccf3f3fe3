#pragma once
// Ingredients: chips the player cannot match or break. They fall with the board and are
// collected only on a slot with an IngredientHolder: the holder hits them there, which destroys
// them (500 points) and lets the ingredients goal count them. A hit anywhere else does nothing.
//   IngredientChip: one slot. Generators make it where their record sets "condition_<template>"
//     (the shipped template is "Ingredient") while the level's ingredients goal still wants more
//     than stand on the board.
//   BigIngredientChip: two by two; collected once, when its root cell rests on a holder.
#include <string>
#include <tuple>
#include <vector>

#include "board/contents/ContentInterfaces.h"
#include "board/contents/IBigObject.h"
#include "board/contents/IChip.h"
#include "content/contract/BoardContent.h"
#include "engine/anim/SkeletonAnimation.h"

class SlotSettings;

class IngredientChip : public BoardContent<IChip>, public IGenerated, public IGeneratedWithCondition {
 public:
  static auto Fields() { return ISlotContent::Fields(); }

  bool ListensToMatches() const override { return false; }
  // The base hit while the ingredient's own slot (a big one's root) carries a holder; else 0.
  int Hit(HitContextPtr context) override;
  // The level's ingredients goal for this ingredient wants more than stand on the board.
  bool GenerationCondition() override;

  // The slot whose holder collects it.
  virtual Slot* CollectingSlot() { return slot.get(); }

  static bool IsTagVisible(const SlotSettings& slot);
};

class BigIngredientChip : public IngredientChip, public IBigObject {
 public:
  enum class State : int { animation = 0 };

  std::vector<engine::Ref<Slot>> slots;
  engine::Ref<Slot> root;
  engine::Ref<engine::SkeletonAnimation> skeleton;
  // Skeleton animations by state; entry 0 is the landing.
  std::vector<std::string> anims;
  State state = State::animation;
  engine::Color editorColor = engine::Color::white();

  static auto Fields() {
    return std::tuple_cat(ISlotContent::Fields(), std::tuple{engine::Field("skeleton", &BigIngredientChip::skeleton),
                                                             engine::Field("anims", &BigIngredientChip::anims)});
  }

  void OnLand() override;
  bool CanBigObjectContainChips() override { return false; }
  std::vector<Slot*> GetSlots() override;
  void SetRootSlot(Slot* value) override { root = value; }
  Slot* GetRootSlot() override { return root.get(); }
  void BigSetup(Slot* slot, bool setupPos) override;
  std::vector<int2> Shape() override { return BigObjectHelper::DefaultShape(); }
  engine::Color GetEditorColor() override { return editorColor; }
  // Never generated.
  bool GenerationCondition() override { return false; }
  Slot* CollectingSlot() override { return root.get(); }

  void SetState(State value, bool loop);
  void SetAnim(const std::string& anim, bool loop);
};
