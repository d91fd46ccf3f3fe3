#pragma once
// The colour-taking creature (ConSua): two layers and no colour of its own. The first plain-chip
// match next to it, of any colour, takes a layer and paints it in that match's colour (any other
// first hit paints it in a random colour in play); from then on only a match of its colour next
// to it, or a direct hit, destroys it. After every spent move it steps into the place of a plain
// chip above it or beside it, never below. It cannot be tapped and never joins a group.
//
// Its skin shows its colour: the skeleton skin of the colour (table below) and, for the eye,
// the sprite `skinSprite` + skin name on `body` (each skin also carries the colour's chip
// emblem, so the colour reads without telling colours apart).
#include <string>
#include <vector>

#include "board/contents/IChip.h"
#include "content/contract/BoardContent.h"
#include "content/contract/ContentReaction.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"

class ConSua : public LayeredContent<IChip>,
               public ICanNotTouch,
               public ICanNotMerge,
               public IColored,
               public IGeneratedWithProbability,
               public IGenerated {
 public:
  static constexpr int kLayers = 2;

  engine::Ref<engine::SkeletonAnimation> skeleton;
  std::vector<const engine::SkeletonAnimationData*> anims;
  ItemColor changedColor = ItemColor::Unknown;
  ItemColor _color = ItemColor::Unknown;
  engine::Ref<engine::SpriteRenderer> body;
  std::string skinSprite;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(ISlotContent::Fields(),
                          std::tuple{Field("skeleton", &ConSua::skeleton), Field("body", &ConSua::body),
                                     Field("skinSprite", &ConSua::skinSprite)});
  }

  // The skin of a colour: "do", "xanhla", "xanhduong", "vang", "tim", "cam"; "trang" for the rest.
  static std::string SkinName(ItemColor color);

  ItemColor color() const override { return _color; }
  void color(ItemColor value) override;
  int GetLayerCount() override { return kLayers; }
  int destroyLayerReward() override { return 500; }

  void Start() override;
  void OnHitSolution(HitContext* context) override;
  void OnChangeLayer(int layer) override;
  // Placed or made during play, it starts colourless with two layers (the design's keys are not
  // read).
  void OnSetupByContentInfo(Slot* slot, SlotContent* info) override;
  void OnSetup(Slot* slot) override;
  void Serialize(pugi::xml_node /*xContent*/) override {}
  void Deserialize(pugi::xml_node /*xContent*/, SlotContent* /*record*/) override {}
  engine::Routine Destroying() override { return OneHitEnd(); }

  // The creature's share of the creature step: a swap upwards or sideways.
  void React();

 private:
  engine::Routine Starting();
  void StartFresh();
};

class ConSuaReaction : public ContentReaction<ConSua> {
 public:
  static constexpr float kAcceleration = 3;
  static constexpr float kStepSeconds = 0.5f;
  int GetPriority() override { return 1; }
  ReactionType GetReactionType() override { return ReactionType::Move; }
  engine::Routine React() override;
};
