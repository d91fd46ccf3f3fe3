#include "engine/World.h"

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"

namespace engine {

World& World::Get() {
  static World* world = new World();  // lives for the whole process
  return *world;
}

const std::vector<GameObject*> World::objects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (auto& o : objects_) out.push_back(o.get());
  return out;
}

GameObject* World::NewObject(std::string name, bool isTemplate) {
  auto go = std::unique_ptr<GameObject>(new GameObject());
  GameObject* raw = go.get();
  raw->name = std::move(name);
  raw->isTemplate_ = isTemplate;
  raw->activeInHierarchy_ = !isTemplate;
  raw->worldIndex_ = objects_.size();
  objects_.push_back(std::move(go));
  auto t = std::make_unique<Transform>();
  raw->transform_ = t.get();
  raw->Attach(std::move(t), &typeid(Transform));
  return raw;
}

void World::Register(Component* c) {
  c->updateIndex_ = components_.size();
  components_.push_back(c);
}

void World::ActivateComponent(Component* c) {
  if (c->IsDestroyed()) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
    // Awake may deactivate or destroy its own object.
    if (c->IsDestroyed() || !c->gameObject()->activeInHierarchy()) return;
  }
  if (c->enabled_ && !c->enableCalled_) {
    c->enableCalled_ = true;
    c->OnEnable();
  }
}

void World::DeactivateComponent(Component* c) {
  if (!c->enableCalled_) return;
  c->enableCalled_ = false;
  c->OnDisable();
}

// ---- routines ----

RoutineHandle World::Start(Component* owner, Routine routine, std::string name) {
  if (!routine.valid()) return {};
  if (!owner || owner->IsDestroyed() || !owner->gameObject()->activeInHierarchy() ||
      owner->gameObject()->isTemplate()) {
    Log::Warn("routine '{}' not started: its object '{}' is inactive", name, owner ? owner->name() : "");
    return {};
  }
  auto task = std::make_shared<Task>();
  task->name = std::move(name);
  task->owner = owner;
  task->self = task;
  task->root = routine.release();
  task->root.promise().task = task.get();
  task->current = task->root;
  tasks_.push_back(task);
  ResumeTask(task);
  return RoutineHandle(task);
}

void World::ResumeTask(const std::shared_ptr<Task>& task) {
  if (task->done || task->stopped || task->running) return;
  task->wait = Wait{};
  task->running = true;
  task->current.resume();
  task->running = false;
  bool finished = task->root && task->root.done();
  if (task->stopped || finished) {
    if (task->root) {
      task->root.destroy();
      task->root = {};
    }
    task->done = true;
    dirtyComponents_ = true;
    auto waiters = std::move(task->waiters);
    for (auto& w : waiters)
      if (auto t = w.lock(); t && t->wait.kind == Wait::OtherTask && t->wait.other.lock() == task) ResumeTask(t);
  }
}

void World::StopRoutine(const std::shared_ptr<Task>& task) {
  if (!task || task->done || task->stopped) return;
  task->stopped = true;
  if (task->running) return;  // torn down when it next suspends
  if (task->root) {
    task->root.destroy();
    task->root = {};
  }
  task->done = true;
  dirtyComponents_ = true;
  auto waiters = std::move(task->waiters);
  for (auto& w : waiters)
    if (auto t = w.lock(); t && t->wait.kind == Wait::OtherTask && t->wait.other.lock() == task) ResumeTask(t);
}

void World::StopRoutinesOf(Component* owner) {
  for (size_t i = 0; i < tasks_.size(); ++i) {
    auto t = tasks_[i];
    if (t->owner == owner) StopRoutine(t);
  }
}

void Component::StopCoroutine(const std::string& name) { World::Get().StopNamed(this, name); }

void Component::StopCoroutine(const RoutineHandle& handle) {
  auto t = handle.task();
  if (t && t->owner == this) World::Get().StopRoutine(t);
}

void Component::StopAllCoroutines() { World::Get().StopRoutinesOf(this); }

void World::StopNamed(Component* owner, const std::string& name) {
  for (size_t i = 0; i < tasks_.size(); ++i) {
    auto t = tasks_[i];
    if (t->owner == owner && t->name == name) StopRoutine(t);
  }
}

void World::StepRoutines(Wait::Kind phase) {
  const size_t n = tasks_.size();
  for (size_t i = 0; i < n; ++i) {
    auto t = tasks_[i];
    if (t->done || t->stopped || t->running) continue;
    if (t->owner && t->owner->IsDestroyed()) continue;  // stopped for good at the end of the frame
    const Wait& w = t->wait;
    bool ready = false;
    if (phase == Wait::FixedStep) {
      ready = w.kind == Wait::FixedStep;
    } else if (phase == Wait::EndOfFrame) {
      ready = w.kind == Wait::EndOfFrame;
    } else if (w.frame < Time::frameCount) {
      switch (w.kind) {
        case Wait::None:
        case Wait::NextFrame:
          ready = true;
          break;
        case Wait::Seconds:
          ready = Time::time + 1e-9 >= w.until;
          break;
        case Wait::Realtime:
          ready = Time::unscaledTime + 1e-9 >= w.until;
          break;
        case Wait::Until:
          ready = !w.pred || w.pred();
          break;
        case Wait::While:
          ready = !w.pred || !w.pred();
          break;
        case Wait::OtherTask: {
          auto o = w.other.lock();
          ready = !o || o->done || o->stopped;
          break;
        }
        default:
          break;
      }
    }
    if (ready) ResumeTask(t);
  }
}

// ---- destruction ----

void World::QueueDestroy(Object* o) { pending_.push_back(o); }

void World::DestroyComponentNow(Component* c) {
  if (c->enableCalled_) {
    c->enableCalled_ = false;
    c->OnDisable();
  }
  if (c->awoken_) c->OnDestroy();
  StopRoutinesOf(c);
  if (c->updateIndex_ < components_.size() && components_[c->updateIndex_] == c) components_[c->updateIndex_] = nullptr;
  dirtyComponents_ = true;
}

void World::DestroyNow(GameObject* go) {
  go->MarkDestroying();
  for (auto& c : go->components_)
    if (!go->isTemplate_) DestroyComponentNow(c.get());
  // Children first leave through their own removal; copy since they detach themselves.
  auto children = go->transform_->children_;
  for (auto* child : children) DestroyNow(child->gameObject());
  if (Transform* p = go->transform_->parent_) {
    auto& sib = p->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), go->transform_), sib.end());
    go->transform_->parent_ = nullptr;
  }
  RemoveObject(go);
}

void World::RemoveObject(GameObject* go) {
  size_t i = go->worldIndex_;
  if (i >= objects_.size() || objects_[i].get() != go) return;
  std::unique_ptr<GameObject> dead = std::move(objects_[i]);
  if (i + 1 != objects_.size()) {
    objects_[i] = std::move(objects_.back());
    objects_[i]->worldIndex_ = i;
  }
  objects_.pop_back();
  dead.reset();
}

void World::DestroyPending() {
  while (!pending_.empty()) {
    // Hooks may destroy more; keep going until nothing is pending.
    std::vector<std::pair<Object*, std::shared_ptr<detail::Life>>> batch;
    for (Object* o : pending_) batch.emplace_back(o, o->life());
    pending_.clear();
    for (auto& [o, life] : batch) {
      if (!life->alive) continue;  // went with its parent
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        DestroyNow(go);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        GameObject* owner = c->gameObject();
        DestroyComponentNow(c);
        auto& list = owner->components_;
        for (auto it = list.begin(); it != list.end(); ++it)
          if (it->get() == c) {
            list.erase(it);
            break;
          }
      }
    }
  }
}

void World::Compact() {
  if (!dirtyComponents_) return;
  dirtyComponents_ = false;
  size_t j = 0;
  for (size_t i = 0; i < components_.size(); ++i) {
    if (Component* c = components_[i]) {
      c->updateIndex_ = j;
      components_[j++] = c;
    }
  }
  components_.resize(j);
  std::erase_if(tasks_, [](const std::shared_ptr<Task>& t) { return t->done; });
}

// ---- the frame ----

void World::Step(float realDelta) {
  float dt = std::min(std::max(realDelta, 0.f), Time::maximumDeltaTime);
  Time::unscaledDeltaTime = dt;
  Time::deltaTime = dt * Time::timeScale;
  Time::unscaledTime += dt;
  Time::time += Time::deltaTime;
  ++Time::frameCount;

  Input::BeginFrame();

  // Fixed steps.
  if (Time::timeScale > 0) {
    fixedAccumulator_ += Time::deltaTime;
    const float frameDelta = Time::deltaTime;
    while (fixedAccumulator_ + 1e-7 >= Time::fixedDeltaTime) {
      fixedAccumulator_ -= Time::fixedDeltaTime;
      Time::inFixedStep = true;
      Time::deltaTime = Time::fixedDeltaTime;
      const size_t n = components_.size();
      for (size_t i = 0; i < n; ++i)
        if (Component* c = components_[i]; c && !c->IsDestroyed() && c->isActiveAndEnabled()) c->FixedUpdate();
      StepRoutines(Wait::FixedStep);
      Time::inFixedStep = false;
      Time::deltaTime = frameDelta;
    }
  }

  // Start hooks, then updates, in creation order.
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && !c->started_ && !c->IsDestroyed() && c->isActiveAndEnabled()) {
      c->started_ = true;
      c->Start();
    }
  }
  for (size_t i = 0; i < n; ++i)
    if (Component* c = components_[i]; c && c->started_ && !c->IsDestroyed() && c->isActiveAndEnabled()) c->Update();

  StepRoutines(Wait::None);

  for (size_t i = 0; i < n; ++i)
    if (Component* c = components_[i]; c && c->started_ && !c->IsDestroyed() && c->isActiveAndEnabled())
      c->LateUpdate();

  if (drawer_) drawer_->DrawFrame();

  StepRoutines(Wait::EndOfFrame);

  DestroyPending();

  if (hasPendingScene_) {
    hasPendingScene_ = false;
    std::string next = pendingScene_;
    for (auto& o : objects_)
      if (!o->isTemplate_ && !o->keep_ && !o->transform_->parent_) GameObject::Destroy(o.get());
    DestroyPending();
    scene_ = next;
    if (auto it = scenes_.find(next); it != scenes_.end()) it->second();
    else Log::Error("no scene is registered under the name '{}'", next);
  }

  for (auto& hook : endHooks_) hook();
  Compact();
}

void World::RegisterScene(const std::string& name, std::function<void()> builder) {
  scenes_[name] = std::move(builder);
}

void World::LoadScene(const std::string& name) {
  pendingScene_ = name;
  hasPendingScene_ = true;
}

void World::Pause(bool paused) {
  auto list = components_;
  for (Component* c : list)
    if (c && !c->IsDestroyed() && c->awoken_) c->OnApplicationPause(paused);
  if (paused) PlayerPrefs::Save();  // the app may not come back
}

void World::Quit() {
  auto list = components_;
  for (Component* c : list)
    if (c && !c->IsDestroyed() && c->awoken_) c->OnApplicationQuit();
  PlayerPrefs::Save();
  quit_ = true;
}

void World::Clear() {
  for (auto& t : tasks_) StopRoutine(t);
  tasks_.clear();
  pending_.clear();
  for (auto& o : objects_)
    if (!o->transform_->parent_) GameObject::Destroy(o.get());
  DestroyPending();
  objects_.clear();
  components_.clear();
  hasPendingScene_ = false;
  scene_.clear();
  fixedAccumulator_ = 0;
  quit_ = false;
  Time::Reset();
  Input::Reset();
}

}  // namespace engine
