/*
 * Sends the line bomb's wave over the board and provides its steps to other line explosions.
 * PlanLines first collects every slot the explosion may reach, because the hit context needs the
 * whole group up front. WaveStep then walks outwards and Hit removes each slot from that group as
 * it is struck. Both drop a direction once its main line leaves the played area, and the wave ends
 * when none is left.
 */
#include "rule/bombs/CrossGrayBomb.h"

#include <algorithm>
#include <memory>
#include <typeinfo>

#include "board/contents/IBigObject.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "kit/Utils.h"
#include "kit/codec/XmlText.h"
#include "kit/values/PlayRandom.h"
#include "rule/effects/LineExplosionEffect.h"

namespace {
bool InPlayedArea(int2 c) { return SessionInfo::current && SessionInfo::current->activeArea().IsItInclude(c); }

// Looks among all slots, while Hit accepts active ones, so a planned slot may end up not being
// hit.
Slot* AnySlot(int2 c) {
  auto it = Slot::all.find(c);
  return it == Slot::all.end() ? nullptr : it->second.get();
}

void AddOnce(std::vector<Slot*>& list, Slot* s) {
  if (s && std::find(list.begin(), list.end(), s) == list.end()) list.push_back(s);
}
}  // namespace

// The completion handler is in place before Init, because Init restarts the states through
// Initialize unless this is a template.
void CrossGrayBomb::Awake() {
  IChip::Awake();
  if (!animatorController) animatorController = GetComponent<AnimatorController>();
  if (AnimatorController* states = animatorController.get())
    states->onComplete = [this](const std::string& state) { OnComplete(state); };
  Init(direction);
}

void CrossGrayBomb::Initialize() {
  ISlotContent::Initialize();
  RestartStates();
}

// Sets the four straight flags from the direction and leaves the diagonal ones as loaded. Random
// draws 0 to 99 and takes the column on an odd number, so both are equally likely; `direction`
// itself stays Random, and a later Init with it rolls again. Any other value keeps all flags as
// they are.
void CrossGrayBomb::Init(Direction d) {
  direction = d;
  bool vertical = false;
  switch (d) {
    case Direction::Ngang:
      vertical = false;
      break;
    case Direction::Doc:
      vertical = true;
      break;
    case Direction::Random:
      vertical = PlayRandom::Range(0, 100) % 2 == 1;
      break;
    default:
      if (!gameObject()->isTemplate()) Initialize();
      return;
  }
  top = bottom = vertical;
  right = left = !vertical;
  if (engine::GameObject* arrow = icon.get()) arrow->transform()->localRotation = vertical ? 0.f : 90.f;
  // A template is only set up for its copies; it never plays.
  if (!gameObject()->isTemplate()) Initialize();
}

std::vector<Side> CrossGrayBomb::Sides() const {
  std::vector<Side> out;
  const std::pair<bool, Side> flags[] = {
      {top, Side::Top},       {topRight, Side::TopRight},     {right, Side::Right}, {bottomRight, Side::BottomRight},
      {bottom, Side::Bottom}, {bottomLeft, Side::BottomLeft}, {left, Side::Left},   {topLeft, Side::TopLeft}};
  for (auto [on, side] : flags)
    if (on) out.push_back(side);
  return out;
}

void CrossGrayBomb::OnCreateDestroyingEffect(ILiveContent* effect) {
  if (auto* line = dynamic_cast<LineExplosionEffect*>(effect)) line->SetSides(Sides());
}

void CrossGrayBomb::Explode() {
  if (Slot* own = slot.get()) own->HitAndScore();
}

bool CrossGrayBomb::IsCompatibleWith(const LevelRule* rule) { return IBomb::IsTapRule(rule); }

void CrossGrayBomb::OnResetOrderSprite() { ResetSpriteOrder(12); }

std::vector<Side> CrossGrayBomb::WalkOrder(const std::vector<Side>& sides) {
  std::vector<Side> out;
  for (Side d : Utils::allSides)
    if (std::find(sides.begin(), sides.end(), d) != sides.end()) out.push_back(d);
  return out;
}

void CrossGrayBomb::Hit(int2 coord, int offset, Side offsetSide, std::vector<Slot*>& hitGroup,
                        const HitContextPtr& context) {
  if (offset > 0) coord = coord + Utils::ToInt2(offsetSide) * offset;
  auto it = Slot::allActive.find(coord);
  if (it == Slot::allActive.end() || !it->second.IsPresent()) return;
  Slot* target = it->second.get();
  // A big object is planned by its root slot, so the cell has to be traced back to that root to be
  // found in the group.
  if (auto* big = dynamic_cast<IBigObject*>(target->GetCurrentContent()))
    if (Slot* root = big->GetRootSlot()) target = root;
  auto at = std::find(hitGroup.begin(), hitGroup.end(), target);
  if (at == hitGroup.end()) return;
  hitGroup.erase(at);
  target->HitAndScore(context);
}

// With Right enabled, a bomb at x = 2 and a last column of x = 4, steps 1 and 2 plan x = 3 and x =
// 4, and step 3 drops Right. A gap in the board does not stop the line, as a missing slot is
// merely not added. Without a session every direction is dropped at step 1.
std::vector<Slot*> CrossGrayBomb::PlanLines(int2 p, std::vector<Side> sides, int offset) {
  std::vector<Slot*> group;
  AddOnce(group, AnySlot(p));
  for (int step = 1; !sides.empty(); ++step) {
    for (Side d : WalkOrder(sides)) {
      const int2 c = p + Utils::ToInt2(d) * step;
      if (!InPlayedArea(c)) {
        std::erase(sides, d);
        continue;
      }
      AddOnce(group, AnySlot(c));
      for (int i = 1; i <= offset; ++i) {
        AddOnce(group, AnySlot(c + Utils::ToInt2(Utils::RotateSide(d, -2)) * i));
        AddOnce(group, AnySlot(c + Utils::ToInt2(Utils::RotateSide(d, 2)) * i));
      }
    }
  }
  return BigObjectHelper::ConvertListBigObject(group);
}

void CrossGrayBomb::WaveStep(int2 p, int step, std::vector<Side>& sides, int offset, std::vector<Slot*>& hitGroup,
                             const HitContextPtr& context) {
  // WalkOrder returns a new list, so directions can be erased from `sides` during the loop.
  for (Side d : WalkOrder(sides)) {
    const int2 c = p + Utils::ToInt2(d) * step;
    if (!InPlayedArea(c)) {
      std::erase(sides, d);
      continue;
    }
    Hit(c, 0, Side::Null, hitGroup, context);
    for (int i = 1; i <= offset; ++i) {
      Hit(c, i, Utils::RotateSide(d, -2), hitGroup, context);
      Hit(c, i, Utils::RotateSide(d, 2), hitGroup, context);
    }
  }
}

engine::Routine CrossGrayBomb::Destroying() {
  if (SessionInfo::current) SessionInfo::current->AddScorePoint(reward);
  Slot* own = slot.get();
  // The position is copied before the first wait, and the wave works from this copy instead of
  // asking the slot again.
  const int2 p = own ? own->position : int2();
  PlaySound("Destroying");
  PlayAnimation("Destroying");
  IBomb::Shake(0.3f);

  std::vector<Slot*> group = PlanLines(p, Sides(), offset);
  auto context = std::make_shared<HitContext>(group, HitReason::BombExplosion);

  std::vector<Side> sides = Sides();
  // The wave starts one cell out, since the bomb on the centre is already being destroyed. Step n
  // strikes after n * 0.06 s.
  int step = 1;
  co_await engine::Seconds(waitDestroying);
  for (;;) {
    WaveStep(p, step, sides, offset, group, context);
    if (sides.empty()) break;
    ++step;
    co_await engine::Seconds(waitDestroying);
  }
  co_await engine::NextFrame();
}

// Derived types get false here, as they may have more to write than a name.
bool CrossGrayBomb::SerializeText(std::string& out, std::string_view indent) {
  return typeid(*this) == typeid(CrossGrayBomb) && EmptyElement(out, indent, gameObject()->name);
}
