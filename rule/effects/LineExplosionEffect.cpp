/*
 * Equips a line explosion with rocket heads taken from the effect pool. SetSides works out where
 * each head starts, and AddHead fetches, places and plays it as a child of the explosion. Without
 * a template or a pool the explosion simply has no heads.
 */
#include "rule/effects/LineExplosionEffect.h"

#include "engine/Log.h"
#include "kit/Utils.h"
#include "kit/content/Project.h"
#include "kit/pool/PoolManager.h"

void LineExplosionEffect::SetSides(const std::vector<Side>& sides) {
  rocketHeads.clear();
  if (!rocketHeadTemplate) return;
  if (!isBigFx) {
    for (Side side : sides) AddHead(side, engine::Vector3::zero());
    return;
  }
  const float s = Project::HasMain() ? Project::main()->slot_offset : 1.f;
  for (Side side : sides)
    for (int k = -1; k <= 1; ++k) {
      // With a slot offset of 1, Side::Right gives heads at (1, -1), (1, 0) and (1, 1). A side not
      // listed in the switch gets the top row.
      const float along = s * float(k);
      engine::Vector3 at;
      switch (side) {
        case Side::Bottom:
          at = {along, -s};
          break;
        case Side::Left:
          at = {-s, along};
          break;
        case Side::Right:
          at = {s, along};
          break;
        default:
          at = {along, s};
          break;
      }
      AddHead(side, at);
    }
}

void LineExplosionEffect::AddHead(Side side, engine::Vector3 localPosition) {
  if (!PoolManager::HasMain()) return;
  const std::string& name = rocketHeadTemplate->gameObject()->name;
  auto* head = dynamic_cast<IEffect*>(PoolManager::main()->GetFx(name));
  if (!head) {
    engine::Log::Warn("{}: no rocket head \"{}\"", gameObject()->name, name);
    return;
  }
  // The parent comes first because position and rotation are local to it, and Play comes last so
  // that the head launches from its final place.
  head->transform()->SetParent(transform(), false);
  head->transform()->localPosition = localPosition;
  head->transform()->localRotation = Utils::ToAngle(side);
  head->Play();
  rocketHeads.emplace_back(head);
}
