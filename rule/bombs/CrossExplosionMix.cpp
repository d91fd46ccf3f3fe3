/*
 * Carries out a mix of two chips as a line explosion around a centre, using the planning and wave
 * steps of CrossGrayBomb. Prepare has to come first, as it sets the centre and colour that the
 * effect and Destroying use.
 */
#include "rule/bombs/CrossExplosionMix.h"

#include <memory>
#include <utility>

#include "board/contents/HitContext.h"
#include "board/view/SetSpriteColor.h"
#include "rule/bombs/CrossGrayBomb.h"
#include "rule/bombs/IBomb.h"
#include "rule/effects/LineExplosionEffect.h"

namespace {
ItemColor PhysicalColorOf(IChip* chip) {
  if (!chip) return ItemColor::Unknown;
  const IColored* paint = chip->colored();
  return paint && ItemColorUtils::IsPhysicalColor(paint->color()) ? paint->color() : ItemColor::Unknown;
}
}  // namespace

// The first chip's colour has priority: Unknown and Blue give Blue, Red and Blue give Red. If
// neither is physical, the colour keeps its value.
void CrossExplosionMix::Prepare(IChip* first, IChip* second, int2 centre) {
  position = centre;
  if (ItemColor c = PhysicalColorOf(first); c != ItemColor::Unknown) color = c;
  else if (ItemColor c2 = PhysicalColorOf(second); c2 != ItemColor::Unknown) color = c2;
  firstChip = first;
  secondChip = second;
}

std::vector<Side> CrossExplosionMix::Sides() const {
  std::vector<Side> out;
  const std::pair<bool, Side> flags[] = {
      {top, Side::Top},       {topRight, Side::TopRight},     {right, Side::Right}, {bottomRight, Side::BottomRight},
      {bottom, Side::Bottom}, {bottomLeft, Side::BottomLeft}, {left, Side::Left},   {topLeft, Side::TopLeft}};
  for (auto [on, side] : flags)
    if (on) out.push_back(side);
  return out;
}

void CrossExplosionMix::OnCreateDestroyingEffect(IEffect* effect) {
  auto* line = dynamic_cast<LineExplosionEffect*>(effect);
  if (!line) return;
  line->SetSides(Sides());
  for (SetSpriteColor* s : line->GetComponentsInChildren<SetSpriteColor>(true)) s->SetColor(color, false);
}

// Starts at step 0, where every direction falls on the centre; the first one hits it and takes it
// out of the group, so the others pass it by. With no direction enabled nothing is hit, not even
// the centre.
engine::Routine CrossExplosionMix::Destroying() {
  IBomb::Shake(0.5f);
  std::vector<Slot*> group = CrossGrayBomb::PlanLines(position, Sides(), offset);
  auto context = std::make_shared<HitContext>(group, HitReason::BombExplosion);
  std::vector<Side> sides = Sides();
  for (int step = 0;; ++step) {
    CrossGrayBomb::WaveStep(position, step, sides, offset, group, context);
    co_await engine::Seconds(waitDelay);
    if (sides.empty()) break;
  }
}
