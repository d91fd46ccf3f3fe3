/*
 * Keeps the object tree and the state of its components, and leaves the per-frame lists, the
 * routines and the queue of objects to destroy to World. A change of activity or parent runs
 * through RefreshActive, which walks down the tree and tells World about the components concerned.
 * Destruction has two steps: objects and components are first marked, so that lookups skip them at
 * once, and then queued in World. Changes to children or components raise treeChanges_ on the
 * object they belong to.
 */
#include "engine/GameObject.h"

#include <cmath>
#include <typeindex>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/World.h"

namespace engine {

// ---- Component ----

const std::string& Component::name() const { return gameObject_->name; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is stored in any case, but World hears of it only for a live component on an active
  // object.
  if (!gameObject_ || gameObject_->isTemplate() || !gameObject_->activeInHierarchy() || IsDestroyed()) return;
  if (enabled) World::Get().ActivateComponent(this);
  else World::Get().DeactivateComponent(this);
}

RoutineHandle Component::StartCoroutine(Routine routine, std::string name) {
  return World::Get().Start(this, std::move(routine), std::move(name));
}

// ---- Transform ----

namespace {
Vector3 Rotate(Vector3 v, float degrees) {
  if (degrees == 0) return v;
  float r = degrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

// Scales, rotates, moves, then lets the parent do the same. With position (10, 0), scale 2 and
// rotation 90, the point (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
Vector3 Transform::TransformPoint(Vector3 p) const {
  Vector3 scaled{p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
  Vector3 q = localPosition + Rotate(scaled, localRotation);
  return parent_ ? parent_->TransformPoint(q) : q;
}

// Undoes TransformPoint in the opposite order, starting from the topmost parent.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vector3 q = Rotate(p - localPosition, -localRotation);
  // A scale of zero flattens its axis and has no inverse; the coordinate becomes 0 instead of
  // infinite.
  auto div = [](float a, float b) { return b == 0 ? 0.f : a / b; };
  return {div(q.x, localScale.x), div(q.y, localScale.y), div(q.z, localScale.z)};
}

// localPosition is already in the parent's space, so the object's own scale and rotation play no
// part.
Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }
void Transform::SetPosition(Vector3 world) { localPosition = parent_ ? parent_->InverseTransformPoint(world) : world; }

Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale;
  Vector3 p = parent_->lossyScale();
  return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

float Transform::rotation() const { return parent_ ? parent_->rotation() + localRotation : localRotation; }
void Transform::SetRotation(float worldDegrees) {
  localRotation = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  // Taken before the links change, because these values are worked out through the old parent.
  Vector3 wp = position(), ws = lossyScale();
  float wr = rotation();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    ++parent_->gameObject()->treeChanges_;
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    ++parent_->gameObject()->treeChanges_;
  }
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    // A world scale of 6 under a parent scaled by 2 gives a local scale of 3; under a parent
    // scaled by 0 the world value is kept.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    localScale = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
  }
  GameObject* go = gameObject();
  // Done last, so that hooks run by a change of activity find the new parent and place already
  // set.
  go->RefreshActive(parent_ ? parent_->gameObject()->activeInHierarchy() : true);
}

Transform* Transform::Find(const std::string& path) const {
  const Transform* cur = this;
  size_t start = 0;
  while (cur && start <= path.size()) {
    size_t end = path.find_first_of("/\\", start);
    std::string step = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Empty steps are skipped: "a//b" and "a/b/" both find "a/b", and an empty path gives this
    // transform itself.
    if (!step.empty()) {
      const Transform* next = nullptr;
      for (auto* c : cur->children_)
        if (c->gameObject()->name == step && !c->IsDestroyed()) {
          // Only the first live child of that name is followed: if it lacks the next step, the
          // result is null even when a namesake has it.
          next = c;
          break;
        }
      cur = next;
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return int(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  // Taken out first, so the index counts places among the other children: in [a, b, c], moving a
  // to 1 gives [b, a, c]. Too large an index means the end, which SetAsLastSibling relies on.
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  index = std::clamp(index, 0, int(s.size()));
  s.insert(s.begin() + index, this);
  ++parent_->gameObject()->treeChanges_;
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// ---- GameObject ----

GameObject* GameObject::Create(std::string name, Transform* parent) {
  GameObject* go = World::Get().NewObject(std::move(name), false);
  if (parent) go->transform()->SetParent(parent, false);
  return go;
}

GameObject::~GameObject() = default;

int Component::NumberOf(const std::type_info& type) {
  static std::unordered_map<std::type_index, int> numbers;
  // A known type keeps its number, since emplace then changes nothing; a new one gets the current
  // count, so numbers run 0, 1, 2 and can index the offsets table in Component::Cast.
  return numbers.emplace(type, int(numbers.size())).first->second;
}

void GameObject::Attach(std::unique_ptr<Component> c, const std::type_info*) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  if (!raw->type_) raw->type_ = ComponentRegistry::Find(typeid(*raw));
  if (raw->hooks_ == kHooksUnknown) {
    // The hooks of the registered type are used only if it is the component's exact type;
    // otherwise a hook of a derived class could be missed, so every one is called.
    const bool exact = raw->type_ && ComponentRegistry::Find(typeid(*raw)) == raw->type_;
    raw->hooks_ = exact ? raw->type_->hooks : std::uint8_t(kEveryHook);
  }
  components_.push_back(std::move(c));
  ++treeChanges_;
  if (isTemplate_) return;
  World::Get().Register(raw);
  raw->OnConstructed();
  // Comes after Register and OnConstructed, which run even on an inactive object. While a tree is
  // being built, activation is left for later.
  if (activeInHierarchy_ && !building_) World::Get().ActivateComponent(raw);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  Attach(std::move(c), nullptr);
  return raw;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Transform* p = transform_->parent();
  RefreshActive(p ? p->gameObject()->activeInHierarchy() : true);
}

void GameObject::RefreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // The children's state follows from this value, so when it stays the same the walk can stop
  // here. That is also why SetActive under an inactive parent only stores the flag.
  if (now == activeInHierarchy_) return;
  // Set before the components are told, so that their hooks already read the new state.
  SetActiveInHierarchy(now);
  if (!isTemplate_ && !building_) {
    World& w = World::Get();
    for (auto& c : components_) {
      if (c->IsDestroyed()) continue;
      if (now) w.ActivateComponent(c.get());
      else {
        w.DeactivateComponent(c.get());
        w.StopRoutinesOf(c.get());
      }
    }
  }
  for (auto* child : transform_->children()) child->gameObject()->RefreshActive(now);
}

void GameObject::SetActiveInHierarchy(bool active) {
  activeInHierarchy_ = active;
  // A template's components stand in no list of the world.
  if (!isTemplate_) World::Get().FollowActivity(this);
}

void GameObject::MarkDestroying() {
  // The components marked now are told once the whole tree reads as destroyed.
  std::vector<Component*> asked;
  MarkTree(asked);
  for (Component* c : asked) c->OnDestroyAsked();
}

void GameObject::MarkTree(std::vector<Component*>& asked) {
  life()->destroying = true;
  for (auto& c : components_) {
    // Asked before the mark is set: a component destroyed earlier was told then and is not told
    // twice.
    if (!c->IsDestroyed() && !isTemplate_) asked.push_back(c.get());  // a template's run no hooks
    c->life()->destroying = true;
  }
  ++treeChanges_;
  if (Transform* p = transform_->parent()) ++p->gameObject()->treeChanges_;
  for (auto* child : transform_->children()) child->gameObject()->MarkTree(asked);
}

void GameObject::Destroy(GameObject* object) {
  if (!object || object->IsDestroyed()) return;
  object->MarkDestroying();
  World::Get().QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
  if (!component || component->IsDestroyed()) return;
  // Every tree operation here goes through an object's transform, so it goes only together with
  // its object.
  if (dynamic_cast<Transform*>(component)) {
    Log::Warn("a Transform cannot be destroyed alone; destroy its object");
    return;
  }
  component->life()->destroying = true;
  if (GameObject* owner = component->gameObject()) ++owner->treeChanges_;
  if (!component->gameObject()->isTemplate()) component->OnDestroyAsked();
  World::Get().QueueDestroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  while (object->transform()->parent()) object = object->transform()->parent()->gameObject();
  object->keep_ = true;
}

GameObject* GameObject::Find(const std::string& name) {
  for (auto* go : World::Get().objects())
    if (!go->isTemplate_ && go->activeInHierarchy_ && !go->IsDestroyed() && go->name == name) return go;
  return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  for (auto* go : World::Get().objects())
    if (!go->isTemplate_ && go->activeInHierarchy_ && !go->IsDestroyed() && go->tag == tag) return go;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  for (auto* go : World::Get().objects())
    if (!go->isTemplate_ && go->activeInHierarchy_ && !go->IsDestroyed() && go->tag == tag) out.push_back(go);
  return out;
}

}  // namespace engine
