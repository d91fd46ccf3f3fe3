#pragma once
// Stacks of parked objects keyed by name (effects keyed by their template name). New(name) hands
// out the object of that name stored last; Store parks an object under a name once. Destroyed
// parked objects are skipped. Count is the number of names, not of objects.
#include <map>
#include <mutex>
#include <string>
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
      engine::Ref<T> top = stack.back();
      stack.pop_back();
      if (top.IsPresent()) return top.get();
    }
    return nullptr;
  }

  void Store(const std::string& name, T* obj) {
    if (!obj) return;
    std::lock_guard<std::recursive_mutex> lock(storeLock);
    auto& stack = m_objectDictionary[name];
    for (const auto& r : stack)
      if (r.get() == obj) return;
    stack.emplace_back(obj);
  }

  int Count() const { return int(m_objectDictionary.size()); }
  // Parked objects of one name that can still be handed out.
  int Count(const std::string& name) const {
    auto it = m_objectDictionary.find(name);
    if (it == m_objectDictionary.end()) return 0;
    int n = 0;
    for (const auto& r : it->second) n += r.IsPresent() ? 1 : 0;
    return n;
  }

 private:
  std::recursive_mutex newLock;
  std::recursive_mutex storeLock;
  std::map<std::string, std::vector<engine::Ref<T>>> m_objectDictionary;
};
