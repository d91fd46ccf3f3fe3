/*
 * Keeps a direction that turns a quarter in each reaction and lets a match destroy the chip only
 * from that side. OnHitSolution raises canDestroy just for its own strike on the slot, and Hit
 * refuses what arrives while the flag is down. Each change of currentSide is followed by
 * ChangeSpriteBySide, which keeps the needle in agreement with the side that counts.
 */
#include "content/creatures/LaBan.h"

#include "kit/values/PlayRandom.h"

Side LaBan::GetNextSide(Side side) {
  switch (side) {
    case Side::Top:
      return Side::Right;
    case Side::Right:
      return Side::Bottom;
    case Side::Bottom:
      return Side::Left;
    default:
      return Side::Top;
  }
}

void LaBan::ChangeSpriteBySide(Side side) {
  float degrees = 0;
  switch (side) {
    case Side::Top:
      PlayAnimation("Top");
      degrees = 0;
      break;
    case Side::Right:
      PlayAnimation("Right");
      // Positive angles turn counter-clockwise, so a clockwise quarter from Top is -90 and Left is
      // 90.
      degrees = -90;
      break;
    case Side::Bottom:
      PlayAnimation("Bottom");
      degrees = 180;
      break;
    case Side::Left:
      PlayAnimation("Left");
      degrees = 90;
      break;
    default:
      return;
  }
  if (engine::GameObject* hand = needle.get()) hand->transform()->localRotation = degrees;
}

void LaBan::OnNextDirection() {
  currentSide = GetNextSide(currentSide);
  ChangeSpriteBySide(currentSide);
}

void LaBan::OnSetupByContentInfo(Slot* /*slot*/, SlotContent* info) {
  const int direction = info ? info->Item("direction").Int() : 0;
  if (direction == -1) {
    static constexpr Side kSides[] = {Side::Top, Side::Right, Side::Bottom, Side::Left};
    // The draw runs from 0 to 99, so each remainder comes up 25 times and the sides are equally
    // likely; 42 leaves 2, which is Bottom.
    currentSide = kSides[PlayRandom::Range(0, 100) % 4];
  } else {
    currentSide = static_cast<Side>(direction);
  }
  ChangeSpriteBySide(currentSide);
}

void LaBan::OnHitSolution(HitContext* context) {
  if (!AdjacentMatch::Heard(context, this)) return;
  Slot* own = slot.get();
  if (!own) return;
  Slot* pointed = (*own)[currentSide];
  if (!pointed) return;
  // The pointed slot must belong to the matched group itself; a group that merely lies next to the
  // compass does not strike it.
  for (const engine::Ref<Slot>& ref : context->group)
    if (ref.get() == pointed && dynamic_cast<ICommonChip*>(pointed->GetCurrentContent())) {
      canDestroy = true;
      own->HitAndScore();
      // A cover over the compass may have taken the hit: the permission goes with this strike.
      canDestroy = false;
      return;
    }
}

int LaBan::Hit(HitContextPtr context) {
  if (!canDestroy) return 0;
  // Lowered before the base hit, so one permission serves one blow.
  canDestroy = false;
  return BoardContent::Hit(std::move(context));
}

engine::Routine LaBan::Destroying() {
  AddPoints(kDestroyReward);
  co_await engine::NextFrame();
}

void LaBan::Serialize(pugi::xml_node xContent) { xContent.append_attribute("direction") = int(currentSide); }

void LaBan::Deserialize(pugi::xml_node xContent, SlotContent* record) {
  if (record) record->Item("direction").SetInt(xContent.attribute("direction").as_int());
}

engine::Routine LaBanReaction::React() {
  ForEachOnBoard([](LaBan* compass) { compass->OnNextDirection(); });
  co_return;
}
