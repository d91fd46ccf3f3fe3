/*
 * Keeps a static map from tag to scene objects, in order of registration. Add notes the tag it
 * used in _tag, and Remove looks there, so changing `tag` later still finds the right list.
 * Lookups hand out filtered copies, which callers may walk while objects register or leave.
 */
#include "kit/content/ObjectTag.h"

#include "engine/Random.h"
#include "engine/World.h"

using engine::GameObject;

void ObjectTag::Initialize() {
  for (GameObject* go : engine::World::Get().objects()) {
    // Children are skipped here because the search from their root reaches them; taking both would
    // register them twice.
    if (go->isTemplate() || go->IsDestroyed() || go->keptAcrossScenes() || go->transform()->parent()) continue;
    std::vector<ObjectTag*> tags;
    go->GetComponentsInChildren<ObjectTag>(tags, true);
    for (ObjectTag* t : tags) t->Add();
  }
}

void ObjectTag::Add() {
  _tag = tag;
  objects[_tag].emplace_back(gameObject());
}

void ObjectTag::Remove() {
  if (_tag.empty()) return;
  auto it = objects.find(_tag);
  if (it == objects.end()) return;
  auto& list = it->second;
  for (auto e = list.begin(); e != list.end(); ++e)
    if (e->get() == gameObject()) {
      list.erase(e);
      return;
    }
}

std::vector<GameObject*> ObjectTag::Get(const std::string& tagName) {
  std::vector<GameObject*> out;
  auto it = objects.find(tagName);
  if (it == objects.end()) return out;
  for (auto& r : it->second)
    if (r.IsPresent()) out.push_back(r.get());
  return out;
}

GameObject* ObjectTag::GetFirst(const std::string& tagName) {
  auto list = Get(tagName);
  return list.empty() ? nullptr : list.front();
}

GameObject* ObjectTag::GetRandom(const std::string& tagName) {
  auto list = Get(tagName);
  // The empty list is settled first, as it has no index to draw.
  return list.empty() ? nullptr : list[size_t(engine::Random::Range(0, int(list.size())))];
}
