/*
 * Keeps a label in step with an item count by listening to the shared refresh event from Awake
 * until OnDestroy.
 */
#include "kit/ui/ItemCounter.h"

#include <string>

#include "kit/profile/CurrentUser.h"

void ItemCounter::Awake() {
  label = GetComponent<engine::Label>();
  refresh.Add(this, [this] { Refresh(); });
}

void ItemCounter::OnDestroy() { refresh.RemoveAll(this); }

void ItemCounter::Refresh() {
  engine::Label* l = label.get();
  if (!l) return;
  CurrentUser* user = CurrentUser::main();
  l->text = user ? std::to_string(user->Item(itemID)) : "0";
}
