/*
 * Wires the buttons and skeleton shared by the reward popups; the click handlers are virtual, so
 * the buttons run a derived popup's override.
 */
#include "economy/items/BasePopupReward.h"

#include "kit/audio/AudioAssistant.h"

void BasePopupReward::Start() {
  Popup::Start();
  if (btnClose.IsPresent()) btnClose->onClick.AddListener([this] { OnClickClose(); });
  if (btnGetReward.IsPresent()) btnGetReward->onClick.AddListener([this] { OnClick(); });
  if (engine::SkeletonAnimation* s = skeleton.get()) {
    // SetAnimation starts a clip at once and AddAnimation queues behind it, so the first clip that
    // has a name is set and later ones are added. With only animIdle named, it starts directly.
    if (!animStart2.empty()) s->SetAnimation(0, animStart2, false);
    if (!animStart.empty()) {
      if (animStart2.empty()) s->SetAnimation(0, animStart, false);
      else s->AddAnimation(0, animStart, false, 0);
    }
    if (!animIdle.empty()) {
      if (animStart.empty() && animStart2.empty()) s->SetAnimation(0, animIdle, true);
      else s->AddAnimation(0, animIdle, true, 0);
    }
    engine::Ref<engine::SkeletonAnimation> ref = s;
    const std::string end = animEnd;
    onClose.Add([ref, end] {
      if (engine::SkeletonAnimation* sk = ref.get(); sk && !end.empty()) sk->SetAnimation(0, end, false);
    });
  }
}

void BasePopupReward::OnClick() { AudioAssistant::Shot("UIButton"); }

void BasePopupReward::OnClickClose() {
  if (btnClose.IsPresent() && !btnClose->interactable) return;
  Close();
}
