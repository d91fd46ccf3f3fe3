#pragma once
// Stacks of parked objects keyed by name (effects keyed by their template name). New(name) hands
// out the object of that name stored last; Store parks an object under a name once. Destroyed
// parked objects are skipped. Count is the number of names, not of objects. Storing costs the same
// whatever the number parked (an object is known by its life record).
#include <map>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/Object.h"

template <class T>
class MultiObjectPooling {
 public:
  T* New(const std::string& name) {
    std::lock_guard<std::recursive_mutex> lock(newLock);
    if (m_objectDictionary.empty()) return nullptr;
    auto it = m_objectDictionary.find(name);
    if (it == m_objectDictionary.end()) return nullptr;
    auto& stack = it->second;
    while (!stack.empty()) {
      const Entry top = stack.back();
      stack.pop_back();
      m_stored.erase(top.life);
      if (top.ref.IsPresent()) return top.ref.get();
    }
    return nullptr;
  }

  void Store(const std::string& name, T* obj) {
    if (!obj) return;
    std::lock_guard<std::recursive_mutex> lock(storeLock);
    const engine::detail::Life* life = obj->life().get();
    if (!m_stored.insert(life).second) return;
    m_objectDictionary[name].push_back({obj, life});
  }

  int Count() const { return int(m_objectDictionary.size()); }
  // Parked objects of one name that can still be handed out.
  int Count(const std::string& name) const {
    auto it = m_objectDictionary.find(name);
    if (it == m_objectDictionary.end()) return 0;
    int n = 0;
    for (const Entry& e : it->second) n += e.ref.IsPresent() ? 1 : 0;
    return n;
  }

 private:
  std::recursive_mutex newLock;
  std::recursive_mutex storeLock;
  struct Entry {
    engine::Ref<T> ref;
    const engine::detail::Life* life;
  };
  std::map<std::string, std::vector<Entry>> m_objectDictionary;
  std::unordered_set<const engine::detail::Life*> m_stored;  // of every entry, under any name
};
