#pragma once
// Base of every engine object (game objects and components) and the weak handle between them.
//
// An object that is asked to be destroyed stays readable until the end of the frame; from then on
// every Ref to it reads as empty, so nothing can dangle.
#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

namespace detail {
struct Life {
  bool alive = true;        // false once the object is gone
  bool destroying = false;  // destruction asked for; gone at the end of the frame
};
}  // namespace detail

class Object {
 public:
  Object() : life_(std::make_shared<detail::Life>()) {}
  virtual ~Object() { life_->alive = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // True once destruction was asked for (the object goes at the end of the frame).
  bool IsDestroyed() const { return life_->destroying; }
  const std::shared_ptr<detail::Life>& life() const { return life_; }

 private:
  std::shared_ptr<detail::Life> life_;
};

// Weak handle: reads as empty once the object is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object), life_(object ? object->life() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.get()), life_(other.get() ? other.get()->life() : nullptr) {}

  T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  T* operator->() const {
    assert(get() && "dereferencing an empty Ref");
    return get();
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  // Exists and its destruction has not been asked for.
  bool IsPresent() const { return get() && !life_->destroying; }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }

  template <class U>
  bool operator==(const Ref<U>& o) const {
    return get() == o.get();
  }
  bool operator==(const T* o) const { return get() == o; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<detail::Life> life_;
};

// Present: exists and is not being destroyed.
inline bool IsPresent(const Object* o) { return o && !o->IsDestroyed(); }
template <class T>
bool IsPresent(const Ref<T>& r) {
  return r.IsPresent();
}

}  // namespace engine
