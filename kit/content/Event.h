#pragma once
// A multicast event: listeners run in the order they were added; a listener added twice runs twice.
// A listener bound to an owner object is skipped once that object is gone, so nothing dangles.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Object.h"

class IEventClearable {
 public:
  virtual ~IEventClearable() = default;
  virtual void Clear() = 0;
};

template <class... A>
class Event : public IEventClearable {
 public:
  using Listener = std::function<void(A...)>;

  int Add(Listener fn) { return Push(nullptr, {}, std::move(fn)); }
  int Add(const engine::Object* owner, Listener fn) {
    return Push(owner, owner ? owner->life() : std::shared_ptr<engine::detail::Life>{}, std::move(fn));
  }
  void Remove(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if (it->id == id) {
        listeners_.erase(it);
        return;
      }
  }
  // Removes the listener the owner added last (as unsubscribing a handler once does).
  void Remove(const engine::Object* owner) {
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
      if (it->owner == owner) {
        listeners_.erase(std::next(it).base());
        return;
      }
  }
  void RemoveAll(const engine::Object* owner) {
    std::erase_if(listeners_, [&](const Entry& e) { return e.owner == owner; });
  }
  void Invoke(A... args) {
    if (listeners_.empty()) return;
    auto snapshot = listeners_;  // listeners may add or remove listeners
    for (auto& e : snapshot) {
      if (e.owner && (!e.life || !e.life->alive)) continue;
      e.fn(args...);
    }
  }
  void Clear() override { listeners_.clear(); }
  int count() const { return int(listeners_.size()); }

 private:
  struct Entry {
    int id;
    const engine::Object* owner;
    std::shared_ptr<engine::detail::Life> life;
    Listener fn;
  };
  int Push(const engine::Object* owner, std::shared_ptr<engine::detail::Life> life, Listener fn) {
    listeners_.push_back({++nextId_, owner, std::move(life), std::move(fn)});
    return nextId_;
  }
  std::vector<Entry> listeners_;
  int nextId_ = 0;
};
