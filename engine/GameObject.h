#pragma once
// Scene objects: GameObject with its Transform and components, and the Component base with the
// lifecycle hooks. Objects live in the World; destruction is deferred to the end of the frame.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
struct ComponentType;

// The per-frame hooks a component type has a body of its own for: the frame loop calls only those.
enum ComponentHooks : std::uint8_t {
  kFixedUpdateHook = 1,
  kUpdateHook = 2,
  kLateUpdateHook = 4,
  kStartHook = 8,
  kEveryHook = 15,
  kHooksUnknown = 0x80,  // not yet known: taken from the registered type, else every hook
};
template <class T>
constexpr std::uint8_t HooksOf();

// The lists the world keeps its components in, each in creation order: every component, and, of
// the components whose object is active in the hierarchy, those not started yet and those with
// each per-frame hook.
enum ComponentList { kAllComponents, kNotStarted, kFixedUpdaters, kUpdaters, kLateUpdaters, kComponentLists };

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Starts a routine at once (up to its first wait); it is stepped once per frame until it ends.
  RoutineHandle StartCoroutine(Routine routine, std::string name = {});
  void StopCoroutine(const std::string& name);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

  // Lifecycle hooks. OnConstructed runs once the component sits on a live (non-template) object,
  // before Awake and whether or not the object is active.
  virtual void OnConstructed() {}
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Its destruction was just asked for (it reads as not present from now on), alone or with its
  // object; OnDestroy follows at the end of the frame.
  virtual void OnDestroyAsked() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  const ComponentType* type() const { return type_; }

  // What dynamic_cast<T*> gives for `c`, found once per type of component and kept (where T
  // sits in a component depends only on the component's type), so that the lookups of every
  // frame (GetComponent and the typed questions above) cost no cast.
  template <class T>
  static T* Cast(Component* c);
  template <class T>
  static const T* Cast(const Component* c) {
    return Cast<T>(const_cast<Component*>(c));
  }

 private:
  // A small number for the component's type, the same for every component of it.
  std::size_t TypeNumber() const {
    if (typeNumber_ < 0) typeNumber_ = NumberOf(typeid(*this));
    return std::size_t(typeNumber_);
  }
  static int NumberOf(const std::type_info& type);
  friend class GameObject;
  friend class World;
  friend class TemplateLibrary;
  friend struct TemplateAccess;
  GameObject* gameObject_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool started_ = false;
  std::uint8_t hooks_ = kHooksUnknown;
  mutable int typeNumber_ = -1;
  int liveRoutines_ = 0;  // its routines neither ended nor stopped
  // Its place in the world's creation order, given when it is registered.
  std::uint64_t serial_ = 0;
  // Where the component stands in each world list, kNotListed when it is not in it. A place may
  // lag behind when a component of an older serial was put back in front of it; the world then
  // looks it up by serial.
  static constexpr size_t kNotListed = SIZE_MAX;
  static_assert(kComponentLists == 5, "one kNotListed per list below");
  size_t listIndex_[kComponentLists] = {kNotListed, kNotListed, kNotListed, kNotListed, kNotListed};
};

template <class T>
T* Component::Cast(Component* c) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return c;
  } else {
    if (!c) return nullptr;
    constexpr std::ptrdiff_t kNotAsked = PTRDIFF_MIN, kNotThere = PTRDIFF_MIN + 1;
    static std::vector<std::ptrdiff_t> offsets;  // by type number: where T sits, kNotThere or kNotAsked
    const std::size_t i = c->TypeNumber();
    if (i >= offsets.size()) offsets.resize(i + 1, kNotAsked);
    std::ptrdiff_t& at = offsets[i];
    if (at == kNotAsked) {
      T* t = dynamic_cast<T*>(c);
      at = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNotThere;
    }
    return at == kNotThere ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + at);
  }
}

// A hook counts as the type's own when the type (or a base between it and Component) declares it;
// one that cannot be named from here (not public) counts too.
template <class T>
constexpr std::uint8_t HooksOf() {
  std::uint8_t hooks = 0;
  if constexpr (!requires { &T::FixedUpdate; }) hooks |= kFixedUpdateHook;
  else if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) hooks |= kFixedUpdateHook;
  if constexpr (!requires { &T::Update; }) hooks |= kUpdateHook;
  else if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) hooks |= kUpdateHook;
  if constexpr (!requires { &T::LateUpdate; }) hooks |= kLateUpdateHook;
  else if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) hooks |= kLateUpdateHook;
  if constexpr (!requires { &T::Start; }) hooks |= kStartHook;
  else if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) hooks |= kStartHook;
  return hooks;
}

// A transform's local position. It reads as a Vector3 (`->x` for one coordinate) and is written
// only whole, by assignment, so that a routine can wait for the position to leave zero without
// asking: it parks on the position's alarm, which every write of anything but zero wakes (a chip
// at rest parks its falling routine there, see FixedStepAsleepWhileIdle).
class LocalPosition {
 public:
  LocalPosition() = default;
  LocalPosition(const LocalPosition&) = delete;
  LocalPosition& operator=(const LocalPosition& other) { return *this = other.value_; }
  LocalPosition& operator=(const Vector3& value) {
    value_ = value;
    if (!alarm_.empty() && !(value == Vector3::zero())) alarm_.Wake();
    return *this;
  }
  operator const Vector3&() const { return value_; }
  const Vector3* operator->() const { return &value_; }
  Vector3 operator+(Vector3 o) const { return value_ + o; }
  Vector3 operator-(Vector3 o) const { return value_ - o; }
  Vector3 operator*(float k) const { return value_ * k; }
  Vector3 operator/(float k) const { return value_ / k; }
  bool operator==(const Vector3& o) const { return value_ == o; }
  RoutineAlarm& alarm() { return alarm_; }

 private:
  Vector3 value_{};
  RoutineAlarm alarm_;
};

class Transform : public Component {
  friend class World;
  friend class TemplateLibrary;
  friend struct TemplateAccess;

 public:
  LocalPosition localPosition;
  Vector3 localScale{1, 1, 1};
  float localRotation = 0;  // degrees about z, counter-clockwise

  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return int(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(size_t(i)); }
  Transform* Find(const std::string& path) const;  // by child names split at "/"
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Vector3 lossyScale() const;
  float rotation() const;  // world rotation in degrees
  void SetRotation(float worldDegrees);
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

 private:
  friend class GameObject;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

class GameObject : public Object {
 public:
  // A new, active, empty object in the world (optionally under a parent).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;

  std::string name;
  std::string tag;
  int layer = 0;

  Transform* transform() const { return transform_; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // Templates are parked objects: never updated, only cloned.
  bool isTemplate() const { return isTemplate_; }

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    raw->Component::hooks_ = HooksOf<T>();
    Attach(std::move(c), &typeid(T));
    return raw;
  }
  Component* AddComponent(std::unique_ptr<Component> c);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto t = Component::Cast<T>(c.get()); t && !c->IsDestroyed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto t = Component::Cast<T>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy_ || isTemplate_)
      if (auto t = GetComponent<T>()) return t;
    for (auto* child : transform_->children())
      if (auto t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy_ || isTemplate_)
      for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto* child : transform_->children()) child->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Deferred destruction of an object (with its children) or of one component.
  static void Destroy(GameObject* object);
  static void Destroy(Component* component);
  // Keeps a root object across scene changes.
  static void DontDestroyOnLoad(GameObject* object);
  bool keptAcrossScenes() const { return keep_; }
  // Counts the changes to what a lookup by path or by component type finds on the object: a
  // child added, removed, reordered or destroyed, a component added or destroyed (not names).
  std::uint64_t treeChanges() const { return treeChanges_; }

  static GameObject* Find(const std::string& name);
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

 private:
  friend class World;
  friend class Transform;
  friend class TemplateLibrary;
  friend struct TemplateAccess;
  GameObject() = default;
  void Attach(std::unique_ptr<Component> c, const std::type_info* type);
  void RefreshActive(bool parentActive);
  // Sets whether the object is active in the hierarchy and has the world's per-frame lists follow.
  void SetActiveInHierarchy(bool active);
  // Marks the object, its components and its children as destroyed, and tells the components
  // marked now.
  void MarkDestroying();
  void MarkTree(std::vector<Component*>& asked);

  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool isTemplate_ = false;
  bool keep_ = false;
  bool building_ = false;  // being cloned: hooks run once the whole tree is built
  size_t worldIndex_ = 0;
  std::uint64_t treeChanges_ = 0;
};

// Asked of every component on every frame: kept in the header so that the loops inline them.
inline Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
inline bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !gameObject_->isTemplate();
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  gameObject_->GetComponentsInChildren<T>(out, includeInactive);
  return out;
}

}  // namespace engine
