#include "kit/content/ILiveContent.h"

std::vector<engine::Ref<ILiveContent>>& ILiveContent::all() {
  static std::vector<engine::Ref<ILiveContent>> list;
  return list;
}

void ILiveContent::Add(ILiveContent* clone) {
  if (!clone) return;
  clone->Initialize();
  all().emplace_back(clone);
}

void ILiveContent::Kill() {
  auto& list = all();
  for (size_t i = list.size(); i-- > 0;)
    if (list[i].get() == this) {
      list.erase(list.begin() + long(i));
      break;
    }
  OnKill();
  engine::GameObject::Destroy(gameObject());
}

void ILiveContent::KillEverything() {
  auto copy = all();
  for (auto& ref : copy)
    if (ref.IsPresent()) ref->Kill();
  all().clear();
}

bool ILiveContent::EqualContent(const ILiveContent* other) const {
  if (!other || other->IsDestroyed()) return false;
  if (other == this) return true;
  if (original() && other->original()) return original() == other->original();
  return other->original() == gameObject() || original() == other->gameObject();
}
