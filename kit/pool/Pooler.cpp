#include "kit/pool/Pooler.h"

void Pooler::Show() { gameObject()->SetActive(true); }

void Pooler::Hide() { gameObject()->SetActive(false); }

void Pooler::AddHideAction(std::function<void()> action) {
  if (!action) return;
  if (!hideAction) {
    hideAction = std::move(action);
    return;
  }
  hideAction = [first = std::move(hideAction), second = std::move(action)] {
    first();
    second();
  };
}

void Pooler::OnDisable() {
  // A view that is being destroyed is not parked again: its pool would hand out a dead object.
  if (IsDestroyed()) return;
  if (hideAction) {
    auto action = hideAction;  // the action may replace itself
    action();
  }
}
