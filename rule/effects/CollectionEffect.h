#pragma once
// The flying icon of a collected piece: a NodeEffect that carries the piece's picture (or a copy
// of an animated icon) from where the piece was to its goal counter, where the counter changes.
//
// A counter on the screen overlay is followed where it shows over the world: its screen point is
// turned into a world point through the main camera every frame.
#include <string>
#include <tuple>

#include "board/contents/ItemColor.h"
#include "board/goals/ILevelGoal.h"
#include "engine/render/SpriteRenderer.h"
#include "rule/effects/StrikeEffect.h"

class ISlotContent;

class CollectionEffect : public NodeEffect {
 public:
  engine::Ref<engine::SpriteRenderer> icon;

  static auto Fields() {
    return std::tuple_cat(NodeEffect::Fields(), std::tuple{engine::Field("icon", &CollectionEffect::icon)});
  }

  // Shows the picture of the piece's child "Icon": the sprite its colour switcher lists for a
  // physical colour c, else the child's own sprite. A piece without such a child, or without a
  // picture, leaves the icon as it is.
  void SetItem(ISlotContent* item, ItemColor c);
  // Shows a sprite on the icon, fitted to the old picture's size.
  void SetIcon(const std::string& sprite);
  // Puts a copy of an animated icon under the effect.
  void SetAnimatedTemplate(engine::GameObject* animatedTemplate);
  // Raises the icon's sorting order.
  void SetOrder(int v);

  void Launch() override;
  void Update() override;

  // The goals' flight of a collected piece: gives the effect its icon (the animated one when
  // there is one, else the piece's), aims it at the counter, adds the counter's refresh to its
  // arrival and plays it. An effect that cannot fly goes, and the counter changes at once.
  static void LaunchFlight(const ILevelGoal::CollectionFlight& flight);

 private:
  // The target transform when it lies on the screen overlay.
  engine::Ref<engine::Transform> screenTarget;
  void FollowScreenTarget();
};
