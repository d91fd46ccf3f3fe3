#include "kit/ui/Toast.h"

void Toast::Start() { OnComplete(); }

void Toast::OnComplete() {
  if (tfToast) tfToast->anchoredPosition = {0, 0};
  if (animToast) animToast->SetEnabled(false);
  if (txtToast) txtToast->text.clear();
}

void Toast::OnShowToast(const std::string& text, engine::Vector3 position) {
  // Over everything its canvas holds, the popups opened since it was made included: a toast
  // answering a popup's button is seen.
  transform()->SetAsLastSibling();
  if (animToast) {
    animToast->SetEnabled(true);
    const std::string state = animToast->currentState().empty() ? animToast->defaultState : animToast->currentState();
    if (!state.empty()) animToast->Play(state, 0);
  }
  if (tfToast) tfToast->anchoredPosition = {0, position.y};
  if (txtToast) txtToast->text = text;
}

void Toast::OnAnimationEvent(const engine::AnimationEvent& e) {
  if (e.functionName == "OnComplete") OnComplete();
}
