#include "kit/ui/ItemCounter.h"

#include <string>

#include "kit/content/Project.h"
#include "kit/profile/CurrentUser.h"

void ItemCounter::Awake() {
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    Project::onProjectDestroyed.push_back([] { refresh.Clear(); });
  }
  label = GetComponent<engine::Label>();
  refresh.Add(this, [this] { Refresh(); });
}

void ItemCounter::Refresh() {
  engine::Label* l = label.get();
  if (!l) return;
  CurrentUser* user = CurrentUser::main();
  l->text = user ? std::to_string(user->Item(itemID)) : "0";
}
