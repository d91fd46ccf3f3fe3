/*
 * Sets off a bomb that hits the slots around it in one go, without the travelling wave of the line
 * bomb. Initialize ties the animation states to the bomb, and Destroying adds the score, gathers
 * the neighbours and hits them in one shared context.
 */
#include "rule/bombs/GrayBomb.h"

#include <memory>
#include <typeinfo>

#include "board/contents/HitContext.h"
#include "board/contents/IBigObject.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "engine/Time.h"
#include "kit/Utils.h"
#include "kit/codec/XmlText.h"

void GrayBomb::Initialize() {
  ISlotContent::Initialize();
  if (!animatorController) animatorController = GetComponent<AnimatorController>();
  if (AnimatorController* states = animatorController.get())
    states->onComplete = [this](const std::string& state) { OnComplete(state); };
  RestartStates();
}

void GrayBomb::Explode() {
  if (Slot* own = slot.get()) own->HitAndScore();
}

bool GrayBomb::IsCompatibleWith(const LevelRule* rule) { return IBomb::IsTapRule(rule); }

engine::Routine GrayBomb::Destroying() {
  if (SessionInfo::current) SessionInfo::current->AddScorePoint(reward);
  PlaySound("Destroying");
  PlayAnimation("Destroying");
  IBomb::Shake(0.3f);

  std::vector<Slot*> group;
  if (Slot* own = slot.get()) {
    const int2 p = own->position;
    // The bomb's own slot is not in the group; at an edge or beside a gap the missing neighbours
    // are left out.
    for (Side side : Utils::allSides) {
      auto it = Slot::allActive.find(p + side);
      if (it != Slot::allActive.end() && it->second.IsPresent()) group.push_back(it->second.get());
    }
  }
  // A big object covering several neighbours is reduced to its root slot, so that it takes one hit
  // instead of several.
  group = BigObjectHelper::ConvertListBigObject(group);
  auto context = std::make_shared<HitContext>(group, HitReason::BombExplosion);
  // An earlier hit in this loop may have removed a later slot.
  for (Slot* target : group)
    if (engine::IsPresent(target)) target->HitAndScore(context);
  co_await engine::NextFrame();
}

void GrayBomb::OnResetOrderSprite() { ResetSpriteOrder(13); }

bool GrayBomb::SerializeText(std::string& out, std::string_view indent) {
  return typeid(*this) == typeid(GrayBomb) && EmptyElement(out, indent, gameObject()->name);
}
