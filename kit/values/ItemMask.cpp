/*
 * Compares two values and passes the answer to the targets, as their active state or as whether
 * their buttons can be pressed. The answer is worked out afresh on start, on enable and at each
 * ItemCounter refresh.
 */
#include "kit/values/ItemMask.h"

#include "engine/ui/Button.h"
#include "kit/ui/ItemCounter.h"
#include "kit/values/Reference.h"

int ItemMask::Value::Get() const {
  switch (source) {
    case ComparisonSource::Number:
      return value;
    case ComparisonSource::Reference:
      return Reference::Get(reference);
    case ComparisonSource::Item:
      return Reference::ItemCount(compareItemID);
  }
  return 0;
}

bool ItemMask::Result() const {
  const int a = A.Get(), b = B.Get();
  switch (mustBe) {
    case ComparisonOperator::Less:
      return a < b;
    case ComparisonOperator::Greater:
      return a > b;
    case ComparisonOperator::Equal:
      return a == b;
    case ComparisonOperator::EqualLess:
      return a <= b;
    case ComparisonOperator::EqualGreater:
      return a >= b;
  }
  return false;
}

void ItemMask::Start() {
  Refresh();
  // The subscription lasts until OnDestroy, not just while enabled, so a mask that switched off
  // its own object can switch it on again. The callback holds `this`, so it must be removed before
  // the mask is gone.
  ItemCounter::refresh.Add(this, [this] { Refresh(); });
}

void ItemMask::OnEnable() { Refresh(); }

void ItemMask::OnDestroy() { ItemCounter::refresh.RemoveAll(this); }

void ItemMask::Refresh() {
  // Taken once, so that code run by an activation cannot give later targets a different answer.
  const bool result = Result();
  auto apply = [&](engine::GameObject* go) {
    if (!go) return;
    if (action == ComparisonAction::Deactivate) go->SetActive(result);
    else if (action == ComparisonAction::LockButton)
      if (auto* button = go->GetComponent<engine::Button>()) button->interactable = result;
  };
  if (allChild) {
    auto children = transform()->children();  // a copy: activating a child runs its code
    for (auto* child : children) apply(child->gameObject());
  }
  for (auto& t : targets) apply(t.get());
}
