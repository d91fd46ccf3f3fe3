/*
 * Carries a collected piece's picture to its goal counter and reports the arrival. LaunchFlight
 * prepares the effect in order: icon, target, arrival callback, then Play. Launch swaps a counter
 * on the screen overlay for a world point, which Update refreshes until the effect is complete.
 */
#include "rule/effects/CollectionEffect.h"

#include "board/contents/ISlotContent.h"
#include "board/view/SetSpriteColor.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "kit/ui/WorldPoint.h"

void CollectionEffect::SetItem(ISlotContent* item, ItemColor c) {
  if (!engine::IsPresent(item)) return;
  engine::Transform* child = item->transform()->Find("Icon");
  if (!child) return;
  std::string sprite;
  auto* switcher = child->gameObject()->GetComponent<SetSpriteColor>();
  // The switcher's list is used only when it works by changing sprites; otherwise the child's own
  // sprite is taken.
  if (ItemColorUtils::IsPhysicalColor(c) && switcher && switcher->action == SetSpriteColor::Action::ChangeSprite) {
    sprite = switcher->GetSprite(static_cast<int>(c));
  } else if (auto* look = child->gameObject()->GetComponent<engine::SpriteRenderer>()) {
    sprite = look->sprite;
  }
  if (sprite.empty()) return;
  SetIcon(sprite);
}

void CollectionEffect::SetIcon(const std::string& sprite) {
  engine::SpriteRenderer* shown = icon.get();
  if (!shown) return;
  // Pictures have no size of their own here: each is drawn into its renderer's box, so the new
  // picture already takes the old one's size and the icon keeps its scale.
  shown->sprite = sprite;
}

void CollectionEffect::SetAnimatedTemplate(engine::GameObject* animatedTemplate) {
  if (!engine::IsPresent(animatedTemplate)) return;
  engine::GameObject* copy = engine::TemplateLibrary::Instantiate(animatedTemplate, transform());
  if (!copy) {
    engine::Log::Warn("{}: no copy of the animated icon \"{}\"", gameObject()->name, animatedTemplate->name);
    return;
  }
  copy->transform()->localPosition = engine::Vector3::zero();
  copy->SetActive(true);
}

void CollectionEffect::SetOrder(int v) {
  // The value is added to the current order, so calls add up: 5 given twice raises 10 to 20.
  if (engine::SpriteRenderer* shown = icon.get()) shown->sortingOrder += v;
}

void CollectionEffect::FollowScreenTarget() {
  engine::Transform* t = screenTarget.get();
  engine::Camera* camera = engine::Camera::main();
  if (!t || !camera) return;
  const engine::Vector3 world = camera->ScreenToWorldPoint(t->position());
  // Only x and y come from the counter; the effect keeps its own depth.
  targetPosition = {world.x, world.y, transform()->position().z};
}

void CollectionEffect::Launch() {
  // A counter on the screen overlay has screen points for positions: the flight aims at the
  // world point under it instead.
  if (target.IsPresent() && OnScreenOverlay(target.get()) && engine::Camera::main()) {
    screenTarget = target;
    // With target cleared, the aim is targetPosition alone, so it is filled before the base class
    // launches.
    target = nullptr;
    FollowScreenTarget();
  }
  NodeEffect::Launch();
}

void CollectionEffect::Update() {
  if (screenTarget.IsPresent() && !isComplete) FollowScreenTarget();
}

void CollectionEffect::LaunchFlight(const ILevelGoal::CollectionFlight& flight) {
  // A copy, because the callback below runs on arrival, when the flight record may be gone.
  auto arrive = flight.onReach;
  auto* strike = dynamic_cast<StrikeEffect*>(flight.effect);
  // Only a StrikeEffect can be aimed; for anything else the arrival is reported at once, so the
  // goal still hears of the piece.
  if (!strike) {
    if (engine::IsPresent(flight.effect)) flight.effect->Kill();
    if (arrive) arrive();
    return;
  }
  if (auto* collection = dynamic_cast<CollectionEffect*>(strike)) {
    if (flight.icon) collection->SetAnimatedTemplate(flight.icon);
    else collection->SetItem(flight.content, ItemColor::Unknown);
  }
  // Without a counter the effect aims at its own position.
  if (flight.target) strike->SetTarget(flight.target);
  else strike->SetTarget(strike->transform()->position());
  // The effect's own handler is kept and runs before the goal's.
  auto before = strike->onReach;
  strike->onReach = [before, arrive] {
    if (before) before();
    if (arrive) arrive();
  };
  strike->Play();
}
