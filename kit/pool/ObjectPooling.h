#pragma once
// A stack of parked objects of one kind. New hands out the object stored last; Store parks an
// object (once: storing a parked object again changes nothing). Parked objects that were
// destroyed meanwhile (their scene ended) are skipped, never handed out. Both cost the same
// whatever the number parked: an object is known by its life record, which no later object can
// share, even one made at the same address.
//
// The two locks (one around New, one around Store) are only ever taken on the main thread; they
// are reentrant, so a reset or init action may use the pool again.
#include <algorithm>
#include <functional>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "engine/Object.h"

template <class T>
class ObjectPooling {
 public:
  explicit ObjectPooling(int initialCapacity = 0, std::function<void(T*)> resetAction = {},
                         std::function<void()> onetimeInitAction = {})
      : m_resetAction(std::move(resetAction)), m_onetimeInitAction(std::move(onetimeInitAction)) {
    m_objectStack.reserve(size_t(std::max(0, initialCapacity)));
  }

  // The most recently stored object, after the reset action; none (after the one-time init
  // action) when the stack is empty.
  T* New() {
    std::lock_guard<std::recursive_mutex> lock(newLock);
    while (!m_objectStack.empty()) {
      engine::Ref<T> top = m_objectStack.back();
      m_objectStack.pop_back();
      m_stored.erase(m_lives.back());
      m_lives.pop_back();
      if (!top.IsPresent()) continue;
      if (m_resetAction) m_resetAction(top.get());
      return top.get();
    }
    if (m_onetimeInitAction) m_onetimeInitAction();
    return nullptr;
  }

  void Store(T* obj) {
    if (!obj) return;
    std::lock_guard<std::recursive_mutex> lock(storeLock);
    const engine::detail::Life* life = obj->life().get();
    if (!m_stored.insert(life).second) return;
    m_objectStack.emplace_back(obj);
    m_lives.push_back(life);
  }

  // Parked objects that can still be handed out.
  int Count() const {
    return int(std::count_if(m_objectStack.begin(), m_objectStack.end(),
                             [](const engine::Ref<T>& r) { return r.IsPresent(); }));
  }

 private:
  std::recursive_mutex newLock;
  std::recursive_mutex storeLock;
  std::vector<engine::Ref<T>> m_objectStack;
  // Beside the stack: each entry's life record, and the set of them.
  std::vector<const engine::detail::Life*> m_lives;
  std::unordered_set<const engine::detail::Life*> m_stored;
  std::function<void(T*)> m_resetAction;
  std::function<void()> m_onetimeInitAction;
};
