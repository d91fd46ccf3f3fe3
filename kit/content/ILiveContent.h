#pragma once
// Base of every object emitted from a named template: the global live list, the template each
// object was made from, the Initialize/OnKill hooks, typed queries over the live list and Kill.
#include <functional>
#include <vector>

#include "engine/GameObject.h"

class ILiveContent : public engine::Component {
 public:
  // The live list, in order of registration. Entries of objects destroyed without Kill read as
  // empty and are skipped by the queries.
  static std::vector<engine::Ref<ILiveContent>>& all();

  engine::GameObject* original() const { return _original.get(); }
  void SetOriginal(engine::GameObject* templateObject) { _original = templateObject; }

  virtual void Initialize() {}
  virtual void OnKill() {}
  // A pool hands a parked object out again: its settings were just copied afresh from its
  // template; what it keeps outside them (flags, references, listeners, what Awake derived from
  // its settings) goes back to what a new clone has. Runs once it is enabled again, before
  // Initialize.
  virtual void ResetForReuse() {}

  // Initialize, then join the live list.
  static void Add(ILiveContent* clone);
  // Leave the live list, OnKill, then destroy the object at the end of the frame.
  void Kill();
  static void KillEverything();
  bool EqualContent(const ILiveContent* other) const;

  template <class T = ILiveContent>
  static std::vector<T*> GetAll(std::function<bool(T*)> condition = {}, const T* original = nullptr) {
    std::vector<T*> out;
    Scan<T>(condition, original, [&](T* t) {
      out.push_back(t);
      return true;
    });
    return out;
  }
  template <class T = ILiveContent>
  static int Count(std::function<bool(T*)> condition = {}, const T* original = nullptr) {
    int n = 0;
    Scan<T>(condition, original, [&](T*) {
      ++n;
      return true;
    });
    return n;
  }
  template <class T = ILiveContent>
  static bool Contains(std::function<bool(T*)> condition = {}, const T* original = nullptr) {
    bool found = false;
    Scan<T>(condition, original, [&](T*) {
      found = true;
      return false;
    });
    return found;
  }

 private:
  template <class T, class F>
  static void Scan(const std::function<bool(T*)>& condition, const T* original, F&& visit) {
    engine::GameObject* wanted = original ? original->gameObject() : nullptr;
    auto snapshot = all();
    for (auto& ref : snapshot) {
      ILiveContent* x = ref.get();
      if (!x) continue;
      if (original && x->original() != wanted) continue;
      T* t = dynamic_cast<T*>(x);
      if (!t) continue;
      if (condition && !condition(t)) continue;
      if (!visit(t)) return;
    }
  }

  engine::Ref<engine::GameObject> _original;
};
