#include "kit/content/ILiveContent.h"

#include <algorithm>

std::vector<engine::Ref<ILiveContent>>& ILiveContent::List() {
  static std::vector<engine::Ref<ILiveContent>> list;
  return list;
}

std::vector<ILiveContent::ListedType>& ILiveContent::ListedTypes() {
  // Never freed: an object destroyed at the process's end still finds its type's count.
  static auto* types = new std::vector<ListedType>();
  return *types;
}

ILiveContent* ILiveContent::ListedOfType(int slot) {
  for (const auto& ref : List())
    if (ILiveContent* x = ref.get(); x && x->typeSlot_ == slot) return x;
  return nullptr;
}

ILiveContent::~ILiveContent() {
  // Destroyed while listed: its entries read as empty from now on, so it no longer counts.
  if (listed()) --ListedTypes()[size_t(typeSlot_)].objects;
}

void ILiveContent::Listed(int change) {
  const bool was = listed();
  listed_ += change;
  if (listed() == was) return;
  auto& types = ListedTypes();
  if (typeSlot_ < 0) {
    const std::type_info& type = typeid(*this);
    for (size_t i = 0; i < types.size() && typeSlot_ < 0; ++i)
      if (*types[i].type == type) typeSlot_ = int(i);
    if (typeSlot_ < 0) {
      typeSlot_ = int(types.size());
      types.push_back({&type, 0});
    }
  }
  types[size_t(typeSlot_)].objects += listed() ? 1 : -1;
  if (listed()) ++joins_;
  OnListedChanged();
}

void ILiveContent::ClearList() {
  auto& list = List();
  auto was = std::move(list);
  list.clear();
  for (auto& ref : was)
    if (ILiveContent* x = ref.get()) x->Listed(-x->listed_);
}

void ILiveContent::Unlist(ILiveContent* x) {
  auto& list = List();
  for (size_t i = list.size(); i-- > 0;)
    if (list[i].get() == x) {
      list.erase(list.begin() + long(i));
      x->Listed(-1);
      return;
    }
}

void ILiveContent::Add(ILiveContent* clone) {
  if (!clone) return;
  clone->Initialize();
  auto& list = List();
  // Entries of objects that went without Kill read as empty for good: once the list has doubled
  // since they were last cleared out, they go (the order of the rest stays), so that the walks of
  // a long level do not grow with what it made and lost.
  static size_t clearAt = 64;
  if (list.size() >= clearAt) {
    std::erase_if(list, [](const engine::Ref<ILiveContent>& ref) { return ref.get() == nullptr; });
    clearAt = std::max<size_t>(64, 2 * list.size());
  }
  list.emplace_back(clone);
  clone->Listed(1);
}

void ILiveContent::Kill() {
  Unlist(this);
  OnKill();
  engine::GameObject::Destroy(gameObject());
}

void ILiveContent::KillEverything() {
  auto copy = all();
  for (auto& ref : copy)
    if (ref.IsPresent()) ref->Kill();
  ClearList();
}

bool ILiveContent::EqualContent(const ILiveContent* other) const {
  if (!other || other->IsDestroyed()) return false;
  if (other == this) return true;
  if (original() && other->original()) return original() == other->original();
  return other->original() == gameObject() || original() == other->gameObject();
}
