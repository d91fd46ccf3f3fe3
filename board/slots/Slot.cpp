/*
 * Links the board's slots to each other and runs what happens in each: hits, presses, colour,
 * saving and falling. InitializeAll must run once `all` is filled; it sets neighbours, then fall
 * targets, then the active set, each step resting on the one before. After that GravityReaction
 * hands a settled chip to the slot the session's physic picks, and chip() keeps both ends of that
 * move in step. Changes to chip, block, gravity or fall directions wake restWatchers, so chips at
 * rest know to ask again.
 */
#include "board/slots/Slot.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "board/contents/ContentKinds.h"
#include "board/contents/IBigObject.h"
#include "board/contents/IBlock.h"
#include "board/contents/IChip.h"
#include "board/contents/IChipPhysic.h"
#include "board/contents/ISlotContent.h"
#include "board/contents/ISlotModifier.h"
#include "board/design/LevelDesign.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "board/view/IBoardOverlay.h"
#include "engine/Log.h"
#include "kit/Utils.h"
#include "kit/content/Project.h"

namespace {
SessionInfo* Session() { return SessionInfo::current.get(); }

float SlotOffset() {
  if (Project::HasMain()) return Project::main()->slot_offset;
  // Built once, on the first call made without a main project, from a default Project.
  static const float fallback = Project().slot_offset;
  return fallback;
}
}  // namespace

Slot::Slot() {
  slot = this;
  // A new slot falls downwards; the target is null until CulculateFallingSlot runs.
  falling_.Set(Side::Bottom, nullptr);
}

void Slot::chip(IChip* value) {
  // The chip already here is told it has no slot before the reference to it is replaced, otherwise
  // it would go on pointing at this slot.
  if (IChip* present = _chip.get(); present && _chip.IsPresent()) present->SetSlot(nullptr);
  restWatchers.Wake();
  if (!value) {
    _chip = nullptr;
    return;
  }
  _chip = value;
  value->transform()->SetParent(transform(), true);
  // Emptying the previous slot calls SetSlot(nullptr) on this same chip, so SetSlot(this) has to
  // come last or the chip would end up without a slot.
  if (Slot* previous = value->slot.get(); previous && previous != this) previous->chip(nullptr);
  value->SetSlot(this);
}

void Slot::SetFalling(Side side, Slot* target) {
  falling_.Set(side, target);
  restWatchers.Wake();
}

void Slot::ClearFalling() {
  falling_.clear();
  restWatchers.Wake();
}

void Slot::SetGravity(bool on) {
  // Setting the same value again wakes nobody.
  if (gravity_ == on) return;
  gravity_ = on;
  restWatchers.Wake();
}

void Slot::Initialize() {
  ILiveContent::Initialize();
  animator = GetComponent<ContentAnimator>();
}

void Slot::InitializeAll() {
  ++linksVersion;
  for (auto& [pos, ref] : all) {
    Slot* s = ref.get();
    if (!s) continue;
    for (Side side : Utils::allSides) {
      Slot* near = HasSlot(s->position + side);
      // A missing neighbour is stored as a null entry, so after linking contains() is true for
      // each side and only the value tells whether a slot is there.
      s->nearSlot.Set(side, near);
      if (Utils::IsStraight(side)) s->nearStraightSlot.Set(side, near);
      if (side == Side::Right || side == Side::Left) s->nearNgangSlot.Set(side, near);
      if (side == Side::Top || side == Side::Bottom) s->nearDocSlot.Set(side, near);
    }
    s->nearSlot.Set(Side::Null, nullptr);
    s->nearStraightSlot.Set(Side::Null, nullptr);
    s->nearNgangSlot.Set(Side::Null, nullptr);
    s->nearDocSlot.Set(Side::Null, nullptr);
  }
  // This needs a second pass: the fall targets are checked against nearSlot, which the first pass
  // has just filled.
  for (auto& [pos, ref] : all)
    if (Slot* s = ref.get()) s->CulculateFallingSlot();
  CalculateActiveSlots();
  if (SessionInfo* session = Session(); session && session->chipPhysic) session->chipPhysic->Initialize();
  else engine::Log::Warn("Slot::InitializeAll: no session chip physic to initialise");
  // From here every slot may be tapped; the empty list it starts with allows none.
  interactive.reset();
}

void Slot::CalculateActiveSlots() {
  ++linksVersion;
  allActive.clear();
  SessionInfo* session = Session();
  if (!session) engine::Log::Warn("Slot::CalculateActiveSlots: no current session, no slot is active");
  for (auto& [pos, ref] : all)
    if (session && ref && session->activeArea().IsItInclude(pos)) allActive.Set(pos, ref);
  // All flags drop before the active ones are raised, so a slot that has left the area does not
  // stay active. Hit gives 0 for slots without the flag.
  for (auto& [pos, ref] : all)
    if (Slot* s = ref.get()) s->isActiveSlot = false;
  for (auto& [pos, ref] : allActive)
    if (Slot* s = ref.get()) s->isActiveSlot = true;
}

void Slot::CulculateFallingSlot() {
  ++linksVersion;
  restWatchers.Wake();
  SessionInfo* session = Session();
  // Only the targets are recomputed; the sides themselves stay as SetFalling left them.
  for (auto& [side, target] : falling_) {
    target = nullptr;
    // Before the board is linked nearSlot has no entry for the side and the direct neighbour is
    // accepted; afterwards the entry must still name that neighbour.
    if (Slot* direct = HasSlot(position + side)) {
      // A wall between the two has cut the link: the chip stays on this side of it.
      if (!nearSlot.contains(side) || nearSlot.Get(side).get() == direct) target = direct;
      // With a cut link the target stays null; the search below is only for a gap in the board,
      // not for a wall.
      continue;
    }
    if (!session || !session->design()) continue;
    const ::area area = session->design()->area();
    // Walk on from the slot while inside the area; the walk never reaches past its edge.
    for (int2 p = position; area.IsItInclude(p);) {
      // If the next cell has no slot but the one after it does, the second step finds that slot
      // and the chip falls across the gap. Reaching the edge first leaves the target null.
      p = p + side;
      if (!area.IsItInclude(p)) break;
      if (Slot* found = HasSlot(p)) {
        target = found;
        break;
      }
    }
  }
}

Slot* Slot::operator[](Side side) const { return nearSlot.Get(side).get(); }

Slot* Slot::HasSlot(int2 at) {
  auto it = all.find(at);
  return it == all.end() ? nullptr : it->second.get();
}

bool Slot::IsInteractive(const Slot* s) {
  if (!interactive) return true;
  // A null slot counts as interactive only while there is no restriction at all.
  if (interactive->empty() || !s) return false;
  return std::find(interactive->begin(), interactive->end(), s->position) != interactive->end();
}

std::vector<ISlotContent*> Slot::Content() const {
  std::vector<ISlotContent*> out;
  if (block.IsPresent()) out.push_back(block.get());
  if (_chip.IsPresent()) out.push_back(_chip.get());
  for (auto& m : modifiers)
    if (ISlotModifier* modifier = m.get()) out.push_back(modifier);
  return out;
}

ISlotContent* Slot::GetCurrentContent() const {
  if (block.IsPresent()) return block.get();
  if (_chip.IsPresent()) return _chip.get();
  if (!modifiers.empty()) return modifiers.front().get();
  return nullptr;
}

const std::type_info* Slot::GetCurrentType() const {
  // Presence is checked first because typeid on a dereferenced null pointer throws.
  if (block.IsPresent()) return &typeid(*block.get());
  if (_chip.IsPresent()) return &typeid(*_chip.get());
  return nullptr;
}

ItemColor Slot::color() const {
  // A block hides the chip's colour: with an uncoloured block the answer is Unknown even if a
  // coloured chip lies in the slot.
  if (block.IsPresent()) {
    const IColored* paint = block->colored();
    return paint ? paint->color() : ItemColor::Unknown;
  }
  if (_chip.IsPresent())
    if (const IColored* paint = _chip->colored()) return paint->color();
  return ItemColor::Unknown;
}

bool Slot::CheckModifier(const std::function<bool(ISlotModifier*)>& condition) const {
  return GetModifier(condition) != nullptr;
}

ISlotModifier* Slot::GetModifier(const std::function<bool(ISlotModifier*)>& condition) const {
  for (auto& m : modifiers)
    if (ISlotModifier* modifier = m.get(); modifier && condition(modifier)) return modifier;
  return nullptr;
}

std::vector<std::string> Slot::GetAnimationNames() { return {"Highlight", "Unlight"}; }

void Slot::AttachContent(ISlotContent* item) {
  if (!item) return;
  // Unlike chip(), this neither releases the chip held before nor sets the item's own slot or
  // parent.
  if (auto* c = dynamic_cast<IChip*>(item)) {
    _chip = c;
    restWatchers.Wake();
  } else if (auto* b = dynamic_cast<IBlock*>(item)) {
    block_ = b;
    restWatchers.Wake();
  } else if (auto* m = dynamic_cast<ISlotModifier*>(item)) {
    // Attaching the same modifier twice keeps one entry, so a hit does not reach it twice.
    if (std::none_of(modifiers.begin(), modifiers.end(), [m](const engine::Ref<ISlotModifier>& r) { return r == m; }))
      modifiers.emplace_back(m);
  }
}

void Slot::DetachContent(ISlotContent* item) {
  if (!item) return;
  if (auto* c = dynamic_cast<IChip*>(item)) {
    // Only the chip still held is cleared, so a late detach of a replaced chip leaves its
    // successor in place.
    if (_chip.get() == c) _chip = nullptr;
    restWatchers.Wake();
  } else if (auto* b = dynamic_cast<IBlock*>(item)) {
    if (block_.get() == b) block_ = nullptr;
    restWatchers.Wake();
  } else if (auto* m = dynamic_cast<ISlotModifier*>(item)) {
    std::erase_if(modifiers, [m](const engine::Ref<ISlotModifier>& r) { return r.get() == m; });
  }
}

int Slot::Hit(HitContextPtr context) {
  if (!isActiveSlot) return 0;
  // The press ends before any hit, while the pressed content is still there to be told.
  OnUnpress();
  if (ISlotModifier* shield =
          GetModifier([](ISlotModifier* m) { return dynamic_cast<IProtectModifier*>(m) != nullptr; })) {
    // A protecting modifier takes the whole hit, without the context, but only when there is a
    // block or chip to protect; over an empty slot nothing is hit.
    if (!block.IsPresent() && !_chip.IsPresent()) return 0;
    return shield->Hit(nullptr);
  }
  // A block takes the hit alone. Without one the points add up: modifiers giving 10 and 20 and a
  // chip giving 30 return 60.
  if (block.IsPresent()) return block->Hit(context);
  int points = 0;
  // Hitting may change the list (a destroyed modifier detaches itself), so walk a copy.
  const auto hitModifiers = modifiers;
  for (auto& m : hitModifiers)
    if (ISlotModifier* modifier = m.get()) points += modifier->Hit(context);
  if (_chip.IsPresent()) points += _chip->Hit(context);
  return points;
}

void Slot::HitAndScore(HitContextPtr context) {
  // Read before the hit, so the score appears where the slot stood whatever the hit sets off.
  const engine::Vector3 pos = transform()->position();
  const int points = Hit(std::move(context));
  IBoardOverlay::Get().ShowScore(points, pos, color(), 1.f);
}

void Slot::OnPress() {
  // The flag pairs the calls: repeated presses reach the content once, and a release without a
  // press does nothing.
  if (isPressed) return;
  isPressed = true;
  if (block.IsPresent()) block->OnPress();
  else if (_chip.IsPresent()) _chip->OnPress();
}

void Slot::OnUnpress() {
  if (!isPressed) return;
  isPressed = false;
  if (block.IsPresent()) block->OnUnpress();
  else if (_chip.IsPresent()) _chip->OnUnpress();
}

void Slot::Highlight() {
  const ItemColor c = color();
  // For a colour that is not physical the sprite keeps its earlier tint, but the clip still plays.
  if (SetSpriteColor* tint = highlight.get(); tint && ItemColorUtils::IsPhysicalColor(c)) tint->SetColor(c, false);
  // The clip player follows a clip with "Idle" when it has one.
  if (ContentAnimator* clips = animator.get()) clips->Play("Highlight");
}

void Slot::Unlight() {
  if (ContentAnimator* clips = animator.get()) clips->Play("Unlight");
}

void Slot::Repaint(ItemColor c) {
  if (!ItemColorUtils::IsColored(c)) return;
  if (block.IsPresent()) {
    // An uncoloured block still ends the repaint here, so the chip keeps its colour.
    if (block->colored()) ISlotContent::Repaint(block.get(), c);
    return;
  }
  if (_chip.IsPresent() && _chip->colored()) ISlotContent::Repaint(_chip.get(), c);
}

bool Slot::Serialize(pugi::xml_node xml) {
  // As int2::ToString writes it, "(3, 4)", without building strings: every slot of every save.
  // Room for two numbers of 11 characters at most ("-2147483648") and what goes around them.
  constexpr int kDigits = 11;
  // The longest text is 11 + 11 digits and signs plus four characters around them, 26 in all. No
  // terminator is needed, as the length is passed on.
  char text[2 * kDigits + 4];
  char* end = text;
  *end++ = '(';
  end = std::to_chars(end, end + kDigits, position.x).ptr;
  *end++ = ',';
  *end++ = ' ';
  end = std::to_chars(end, end + kDigits, position.y).ptr;
  *end++ = ')';
  xml.append_attribute("position").set_value(text, size_t(end - text));
  // The contents in Content()'s order, without gathering them first.
  bool big = false;
  auto write = [&](ISlotContent* content) {
    // A big object gets no child element here and is only reported through the result.
    if (content->IsKind(kBigObjectKind)) big = true;
    else content->Serialize(xml.append_child(content->gameObject()->name.c_str()));
  };
  if (block.IsPresent()) write(block.get());
  if (_chip.IsPresent()) write(_chip.get());
  for (auto& m : modifiers)
    if (ISlotModifier* modifier = m.get()) write(modifier);
  return big;
}

bool Slot::GravityMayMove() { return !GravityHeldEverywhere() && !GravityHeldHere(); }

bool Slot::GravityHeldEverywhere() {
  SessionInfo* session = Session();
  // Missing parts count as held, matching the cases where GravityReaction refuses to move or finds
  // no target.
  if (!session || !session->isPlaying || !session->chipPhysic) return true;
  LevelRule* rule = session->rule.get();
  return !rule || rule->GetMode() != PlayingMode::Gravity || !ISlotContent::gravityLockers.empty();
}

bool Slot::GravityHeldHere() {
  if (!gravity_ || falling_.empty() || !_chip.IsPresent() || block_.IsPresent()) return true;
  // The rest of GravityReaction's questions (how far the chip is from the centre, what the slot
  // holds) only ever say no; the physic says whether there is anywhere to go.
  SessionInfo* session = Session();
  // Without a session or physic this part says not held; GravityHeldEverywhere covers that case,
  // so the two must be asked together.
  return session && session->chipPhysic && !session->chipPhysic->MayFall(this);
}

bool Slot::GravityReaction() {
  SessionInfo* session = Session();
  if (!session) return false;
  LevelRule* rule = session->rule.get();
  if (!rule || rule->GetMode() != PlayingMode::Gravity) return false;
  if (!gravity || !session->isPlaying) return false;
  if (!_chip.IsPresent() || block.IsPresent()) return false;
  // A single locker anywhere stops the gravity step of all slots.
  if (!ISlotContent::gravityLockers.empty()) return false;
  IChip* c = _chip.get();
  const engine::Vector3 here = transform()->position();
  const engine::Vector3 there = c->transform()->position();
  const float offset = SlotOffset();
  // The chip must have settled on both axes before it moves on: with an offset of 0.5, being 0.6
  // away on x alone is enough to refuse.
  if (std::fabs(here.x - there.x) > offset || std::fabs(here.y - there.y) > offset) return false;
  if (falling.empty()) return false;
  // Overwritten even when nothing is found, so a null here means the last step that got this far
  // had nowhere to go.
  targetSlot = session->chipPhysic ? session->chipPhysic->GetFallingSlot(this) : nullptr;
  Slot* target = targetSlot.get();
  if (!target) return false;
  c->toLand = true;
  // A big object is placed by its own BigSetup; other chips go through chip(), which also empties
  // the slot they came from.
  if (auto* big = c->IsKind(kBigObjectKind) ? ILiveContent::Cast<IBigObject>(c) : nullptr) big->BigSetup(target, false);
  else target->chip(c);
  return true;
}
