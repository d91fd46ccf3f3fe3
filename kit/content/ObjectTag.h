#pragma once
// A registry of scene objects by tag: screen anchors (the moves counter, the level buttons) that
// boosters and effects look up. Objects present when the level session starts are registered by
// Initialize; a destroyed object leaves its list.
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "engine/GameObject.h"

class ObjectTag : public engine::Component {
 public:
  std::string tag;
  std::string _tag;  // the tag it was registered under
  static inline std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> objects;

  static auto Fields() { return std::tuple{engine::Field("tag", &ObjectTag::tag)}; }

  // Registers every tag component of the active scene's root objects and their descendants,
  // inactive ones included.
  static void Initialize();
  // Appends the object to the list of its tag (twice when added twice).
  void Add();
  void Remove();
  void OnDestroy() override { Remove(); }

  // A copy of the tag's list; empty for an unknown tag.
  static std::vector<engine::GameObject*> Get(const std::string& tag);
  // The object registered first, none when there is none.
  static engine::GameObject* GetFirst(const std::string& tag);
  static engine::GameObject* GetRandom(const std::string& tag);

  template <class T>
  static std::vector<T*> Get(const std::string& tag) {
    std::vector<T*> out;
    for (auto* go : Get(tag))
      if (T* t = go->GetComponent<T>()) out.push_back(t);
    return out;
  }
  template <class T>
  static T* GetFirst(const std::string& tag) {
    engine::GameObject* go = GetFirst(tag);
    return go ? go->GetComponent<T>() : nullptr;
  }
  template <class T>
  static T* GetRandom(const std::string& tag) {
    engine::GameObject* go = GetRandom(tag);
    return go ? go->GetComponent<T>() : nullptr;
  }
};
