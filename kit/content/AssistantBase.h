#pragma once
// Base of every per-type scene singleton: `main` is the instance constructed last. It is not
// cleared when that instance goes, but reads as nothing once the instance is gone.
#include "engine/GameObject.h"

template <class T>
class AssistantBase : public engine::Component {
 public:
  static T* main() { return _main.get(); }
  // Present: exists and is not being destroyed.
  static bool HasMain() { return _main.IsPresent(); }

  void OnConstructed() override { _main = static_cast<T*>(this); }

 private:
  static inline engine::Ref<T> _main;
};
