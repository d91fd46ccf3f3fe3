/*
 * Counts dynamites down in the move reaction and gives them two ways off the board. An accepted
 * hit leads through the base hit to Destroying, which scores and waits for its clip, while a
 * counter that runs out leads to Explosion, which detaches and kills the dynamite at once. React
 * lowers the live counters first, then registers the fail listener, and only then sets off the
 * dynamites that ran out. Setup ends in OnChangeLayer, which brings the label and the warning in
 * line with the counter.
 */
#include "content/dynamite/Dynamite.h"

#include "board/design/LevelDesign.h"
#include "board/session/LevelRule.h"
#include "board/session/PlayingMode.h"
#include "board/slots/Slot.h"
#include "engine/Log.h"
#include "kit/Utils.h"
#include "kit/content/Content.h"
#include "kit/values/PlayRandom.h"

std::vector<std::string> Dynamite::GetAnimationNames() {
  auto names = ISlotContent::GetAnimationNames();
  names.push_back("Explosion");
  return names;
}

int Dynamite::Hit(HitContextPtr hitContext) {
  // Any accepted hit destroys it; a hit the base refuses leaves the counter as it was.
  const int kept = _layer;
  // Written straight to the field, so this temporary 0 does not itself change the label or the
  // warning; with 7 on the counter, a refused hit ends with 7 again.
  _layer = 0;
  const int answer = ISlotContent::Hit(std::move(hitContext));
  if (!destroying()) _layer = kept;
  return answer;
}

void Dynamite::Serialize(pugi::xml_node xContent) {
  xContent.append_attribute("color") = int(_color);
  xContent.append_attribute("layer") = _layer;
}

void Dynamite::Deserialize(pugi::xml_node xContent, SlotContent* record) {
  if (!record) return;
  record->Item("color").ItemColor = ItemColor(xContent.attribute("color").as_int());
  // pugixml reads a missing attribute as 0, so saved data without a layer gives a counter of 0;
  // the first move takes it to -1, which counts as run out.
  record->Item("layer").SetInt(xContent.attribute("layer").as_int());
}

void Dynamite::OnChangeLayer(int layer) {
  if (engine::TextRenderer* label = counter.get()) label->text = std::to_string(layer);
  if (engine::GameObject* warning = warningObject.get()) warning->SetActive(layer < kWarningBelow);
}

engine::Routine Dynamite::Destroying() {
  AddPoints(1);
  PlaySound("Destroying");
  PlayAnimation("Destroying");
  // One frame passes before the first poll, so a clip that starts a frame late is not taken for a
  // finished one.
  co_await engine::NextFrame();
  while (animator.IsPresent() && animator->IsPlaying("Destroying")) co_await engine::NextFrame();
}

void Dynamite::OnSetupByContentInfo(Slot* /*slot*/, SlotContent* info) {
  if (!info) return;
  Repaint(this, info->Item("color").ItemColor);
  _layer = info->Item("layer").Int();
  OnChangeLayer(_layer);
}

void Dynamite::OnSetup(Slot* /*slot*/) {
  if (SessionInfo* session = SessionInfo::current.get()) {
    std::vector<ItemColor> inPlay;
    for (const auto& [design, played] : session->colorMask) inPlay.push_back(played);
    if (!inPlay.empty()) Repaint(this, Utils::GetRandom(inPlay));
  }
  // The 1 is added so that the top of the range can come up: 5 to 10 is requested as Range(5, 11).
  _layer = PlayRandom::Range(randomLayerRange.Min(), randomLayerRange.Max() + 1);
  OnChangeLayer(_layer);
}

void Dynamite::CheckDesign(const DesignPlace& place, std::vector<DesignNote>& notes) {
  place.ColorKey(notes);
  auto& record = const_cast<SlotContent&>(place.record);
  if (!record.HasParameter("layer")) {
    place.Warn(notes, "has no \"layer\": it explodes after the first move");
    return;
  }
  if (record.Item("layer").Int() < 1) {
    place.Warn(notes, "\"layer\" " + std::to_string(record.Item("layer").Int()) + ": it explodes after the first move");
    return;
  }
  place.LayerIn(1, GetLayerCount(), notes);
}

void Dynamite::Explosion() {
  PlayAnimation("Explosion");
  PlaySound("Explosion");
  if (explosionEffect.IsPresent()) {
    // A failing effect costs only the visual: the error is logged and the dynamite is still
    // detached and killed below.
    try {
      if (IEffect* effect = Content::Emit<IEffect>(explosionEffect.get())) {
        effect->transform()->SetPosition(transform()->position());
        if (ItemColorUtils::IsPhysicalColor(_color)) effect->Repaint(_color);
        effect->Play();
      }
    } catch (const std::exception& e) {
      engine::Log::Warn("Dynamite: explosion effect: {}", e.what());
    }
  }
  if (Slot* own = slot.get()) own->DetachContent(this);
  Kill();
}

namespace {
int failListener = 0;
}  // namespace

void DynamiteReaction::ListenForFail() {
  // Removing the previous listener first keeps a single one registered. The new one captures
  // nothing, so it does not depend on the dynamite that caused it, which is killed soon after.
  Project::onPlayingModeChanged.Remove(failListener);
  failListener = Project::onPlayingModeChanged.Add([](PlayingMode mode) {
    if (mode != PlayingMode::Wait) return;
    if (SessionInfo* session = SessionInfo::current.get())
      if (LevelRule* rule = session->rule.get()) rule->Fail();
  });
}

engine::Routine DynamiteReaction::React() {
  const auto dynamites =
      ILiveContent::GetAll<Dynamite>([](Dynamite* d) { return d->isActiveContent() && !d->destroying(); });
  if (dynamites.empty()) co_return;
  std::vector<engine::Ref<Dynamite>> exploding;
  for (Dynamite* d : dynamites) {
    d->layer(d->layer() - 1);
    d->OnChangeLayer(d->layer());
    // Counters of 1 and 3 have become 0 and 2 here, so only the first dynamite goes on the list.
    if (d->layer() <= 0) exploding.emplace_back(d);
  }
  if (exploding.empty()) co_return;
  ListenForFail();
  for (const engine::Ref<Dynamite>& d : exploding)
    if (d.IsPresent()) d->Explosion();
  co_yield ReactionResult::Gravity;
}
