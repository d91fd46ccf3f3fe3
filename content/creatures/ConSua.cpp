/*
 * Runs a two-layer creature that starts colourless, takes a colour when one layer is left, and
 * swaps with a plain chip above or beside it in its step. OnHitSolution filters matches by colour
 * and stores the match's colour in changedColor before it strikes the slot. OnChangeLayer then
 * reads that colour and repaints, so the colour has to be stored before the strike.
 */
#include "content/creatures/ConSua.h"

#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "content/creatures/CreatureStep.h"
#include "kit/Utils.h"

std::string ConSua::SkinName(ItemColor color) {
  switch (color) {
    case ItemColor::Red:
      return "do";
    case ItemColor::Green:
      return "xanhla";
    case ItemColor::Blue:
      return "xanhduong";
    case ItemColor::Yellow:
      return "vang";
    case ItemColor::Purple:
      return "tim";
    case ItemColor::Orange:
      return "cam";
    default:
      return "trang";
  }
}

void ConSua::color(ItemColor value) {
  _color = value;
  const std::string skin = SkinName(value);
  if (engine::SkeletonAnimation* s = skeleton.get()) {
    s->SetSkin(skin);
    // Attachments set under the former skin could otherwise stay on the slots after the change.
    s->SetSlotsToSetupPose();
  }
  if (engine::SpriteRenderer* r = body.get(); r && !skinSprite.empty()) r->sprite = skinSprite + skin;
}

void ConSua::Start() { StartCoroutine(Starting(), "Starting"); }

engine::Routine ConSua::Starting() {
  while (!skeleton.IsPresent()) co_await engine::NextFrame();
  engine::SkeletonAnimation* s = skeleton.get();
  anims.clear();
  if (const engine::SkeletonData* data = s->skeletonData())
    for (const auto& a : data->animations) anims.push_back(&a);
  // A skeleton without clips plays nothing, as front() needs a list that is not empty.
  if (!anims.empty()) s->SetAnimation(0, anims.front(), true);
}

void ConSua::StartFresh() {
  color(ItemColor::Unknown);
  _layer = kLayers;
}

void ConSua::OnSetupByContentInfo(Slot* /*slot*/, SlotContent* /*info*/) { StartFresh(); }

void ConSua::OnSetup(Slot* /*slot*/) { StartFresh(); }

void ConSua::OnHitSolution(HitContext* context) {
  if (!AdjacentMatch::Heard(context, this)) return;
  // While colourless it accepts any slot that touches; once painted, the slot's content must have
  // a matching colour, so a red creature lets a blue match pass.
  Slot* touching = AdjacentMatch::FirstTouching(context, slot.get(), [this](Slot* s) {
    if (_color == ItemColor::Unknown) return true;
    const IColored* chip = s->GetCurrentContent()->colored();
    return chip && ItemColorUtils::IsMatchWith(chip->color(), _color);
  });
  if (!touching) return;
  if (_color == ItemColor::Unknown)
    if (const IColored* chip = touching->GetCurrentContent()->colored()) changedColor = chip->color();
  if (Slot* own = slot.get()) own->HitAndScore();
}

void ConSua::OnChangeLayer(int layer) {
  // The layers start at 2, so the first loss leaves 1, the one count at which it is painted.
  if (layer != 1) return;
  ItemColor next = changedColor;
  if (next == _color) {
    // A first hit from a bomb, a booster or a reaction: a colour in play.
    std::vector<ItemColor> inPlay;
    if (SessionInfo* session = SessionInfo::current.get())
      for (const auto& [design, played] : session->colorMask) inPlay.push_back(played);
    // With no colours in the mask, next keeps the value it had.
    if (!inPlay.empty()) next = Utils::GetRandom(inPlay);
  }
  Repaint(this, next);
}

void ConSua::React() {
  Slot* own = slot.get();
  if (!own) return;
  std::vector<Slot*> candidates;
  for (Side side : {Side::Top, Side::Left, Side::Right}) {
    Slot* near = own->nearStraightSlot.Get(side).get();
    if (near && !near->block.IsPresent() && engine::IsPresent(near->chip()) && !near->chip()->destroying() &&
        dynamic_cast<ICommonChip*>(near->chip()))
      candidates.push_back(near);
  }
  if (candidates.empty()) return;
  SwapWithChip(this, Utils::GetRandom(candidates));
}

engine::Routine ConSuaReaction::React() { return CreatureStep<ConSua>(kAcceleration, kStepSeconds); }
