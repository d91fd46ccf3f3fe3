#include "engine/World.h"

#include <algorithm>
#include <cassert>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/services/pump/ServicePump.h"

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
  t->hooks_ = HooksOf<Transform>();
  raw->transform_ = t.get();
  raw->Attach(std::move(t), &typeid(Transform));
  return raw;
}

namespace {
// The first entry of a list whose serial is `serial` or later.
size_t BySerial(const auto& items, std::uint64_t serial) {
  auto at = std::lower_bound(items.begin(), items.end(), serial,
                             [](const auto& e, std::uint64_t s) { return e.serial < s; });
  return size_t(at - items.begin());
}
}  // namespace

void World::AddTo(ComponentList list, Component* c) {
  size_t& at = c->listIndex_[list];
  if (at != Component::kNotListed) return;
  auto& items = lists_[list];
  // The newest component, or one newer than every other in the list, goes at the end.
  if (items.empty() || items.back().serial < c->serial_) {
    at = items.size();
    items.push_back({c->serial_, c});
    return;
  }
  const size_t i = BySerial(items, c->serial_);
  if (items[i].serial == c->serial_) {
    // Its own entry, emptied when it left the list this frame.
    assert(!items[i].c);
    items[i].c = c;
  } else {
    items.insert(items.begin() + std::ptrdiff_t(i), ListEntry{c->serial_, c});
    ++listShifts_[list];
  }
  at = i;
}

void World::RemoveFrom(ComponentList list, Component* c) {
  size_t& at = c->listIndex_[list];
  if (at == Component::kNotListed) return;
  auto& items = lists_[list];
  size_t i = at;
  // Moved on by entries put in front of it since its place was noted.
  if (i >= items.size() || items[i].c != c) i = BySerial(items, c->serial_);
  assert(i < items.size() && items[i].c == c);
  items[i].c = nullptr;
  dirtyList_[list] = true;
  at = Component::kNotListed;
}

void World::Register(Component* c) {
  c->serial_ = nextSerial_++;
  AddTo(kAllComponents, c);
  // A clone being built is listed once its activity is set, when the whole tree is there.
  const GameObject* go = c->gameObject();
  if (go->activeInHierarchy_ && !go->building_) List(c);
}

void World::List(Component* c) {
  // A destroyed component stays out, even if its object comes back before it goes.
  if (c->IsDestroyed()) return;
  // Starting matters to a component with a start hook or updates (they wait for it).
  if (!c->started_ && (c->hooks_ & (kStartHook | kUpdateHook | kLateUpdateHook))) AddTo(kNotStarted, c);
  if (c->hooks_ & kFixedUpdateHook) AddTo(kFixedUpdaters, c);
  if (c->hooks_ & kUpdateHook) AddTo(kUpdaters, c);
  if (c->hooks_ & kLateUpdateHook) AddTo(kLateUpdaters, c);
}

void World::Unlist(Component* c) {
  for (int list = kNotStarted; list < kComponentLists; ++list) RemoveFrom(ComponentList(list), c);
}

void World::FollowActivity(GameObject* go) {
  if (go->activeInHierarchy()) {
    for (auto& c : go->components_) List(c.get());
  } else {
    for (auto& c : go->components_) Unlist(c.get());
  }
}

template <class Visit>
void World::Walk(ComponentList list, Visit&& visit) {
  const auto& items = lists_[list];
  const unsigned& shifts = listShifts_[list];
  // The walk takes the components registered before it began, in creation order, wherever the
  // calls it makes move them: after a call that put an entry in the middle of the list, it goes
  // on with the first entry past the serial it visited.
  const std::uint64_t end = nextSerial_;
  for (size_t i = 0; i < items.size();) {
    const ListEntry e = items[i];
    if (e.serial >= end) break;
    if (!e.c) {
      ++i;
      continue;
    }
    const unsigned shiftsBefore = shifts;
    visit(e.c);
    if (shifts == shiftsBefore) ++i;
    else i = BySerial(items, e.serial + 1);
  }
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
  task->order = nextTaskOrder_++;
  tasks_.push_back(task);
  ++owner->liveRoutines_;
  ResumeTask(task);
  return RoutineHandle(task);
}

void World::ResumeTask(Task* task) {
  if (task->done || task->stopped || task->running) return;
  task->wait = Wait{};
  task->running = true;
  task->current.resume();
  task->running = false;
  bool finished = task->root && task->root.done();
  if (task->stopped || finished) {
    if (!task->stopped) --task->owner->liveRoutines_;  // a stopped one was counted off when stopped
    if (task->root) {
      task->root.destroy();
      task->root = {};
    }
    task->done = true;
    dirtyTasks_ = true;
    auto waiters = std::move(task->waiters);
    for (auto& w : waiters)
      if (auto t = w.lock(); t && t->wait.kind == Wait::OtherTask && t->wait.other.lock().get() == task) ResumeTask(t);
  } else if (WaitListOf(task->wait.kind) != task->waitList) {
    Relist(task);
  }
}

int World::WaitListOf(Wait::Kind kind) {
  return kind == Wait::FixedStep ? kFixedStepWaits : kind == Wait::EndOfFrame ? kEndOfFrameWaits : kFrameWaits;
}

namespace {
// The first routine of the list started at `order` or later.
auto ByOrder(const std::vector<Task*>& list, unsigned long long order) {
  return std::lower_bound(list.begin(), list.end(), order,
                          [](const Task* t, unsigned long long o) { return t->order < o; });
}
}  // namespace

void World::Relist(Task* task) {
  const int to = WaitListOf(task->wait.kind);
  if (task->waitList >= 0 && task->waitList < kWaitLists) {
    auto& from = waitLists_[task->waitList];
    from.erase(ByOrder(from, task->order));
    ++waitListChanges_[task->waitList];
  }
  auto& list = waitLists_[to];
  // A routine just started is the newest of all.
  if (list.empty() || list.back()->order < task->order) list.push_back(task);
  else list.insert(ByOrder(list, task->order), task);
  ++waitListChanges_[to];
  task->waitList = to;
}

void World::Park(Task* task) {
  auto& list = waitLists_[kFixedStepWaits];
  list.erase(ByOrder(list, task->order));
  ++waitListChanges_[kFixedStepWaits];
  task->waitList = kAsleep;
  ++asleep_;
  task->wait.alarm->Park(task->self);
}

void World::Wake(Task* task) {
  if (!task || task->waitList != kAsleep) return;
  --asleep_;
  task->waitList = -1;
  if (task->done || task->stopped) return;  // stopped while parked: nothing to put back
  Relist(task);
}

void World::WakeAllAsleep() {
  if (asleep_ == 0) return;
  for (size_t i = 0; i < tasks_.size() && asleep_ > 0; ++i) Wake(tasks_[i].get());
}

void RoutineAlarm::Park(const std::weak_ptr<Task>& task) {
  // Parked again after a wake of every routine: it stands here already.
  for (const auto& p : parked_)
    if (!p.owner_before(task) && !task.owner_before(p)) return;
  parked_.push_back(task);
}

void RoutineAlarm::WakeParked() {
  World& world = World::Get();
  // Waking only lists routines again; nothing parks on the alarm meanwhile.
  for (const auto& p : parked_)
    if (auto t = p.lock()) world.Wake(t.get());
  parked_.clear();
}

void World::StopRoutine(const std::shared_ptr<Task>& task) {
  if (!task || task->done || task->stopped) return;
  if (task->waitList == kAsleep) {
    --asleep_;
    task->waitList = -1;
  }
  task->stopped = true;
  --task->owner->liveRoutines_;
  if (task->running) return;  // torn down when it next suspends
  if (task->root) {
    task->root.destroy();
    task->root = {};
  }
  task->done = true;
  dirtyTasks_ = true;
  auto waiters = std::move(task->waiters);
  for (auto& w : waiters)
    if (auto t = w.lock(); t && t->wait.kind == Wait::OtherTask && t->wait.other.lock() == task) ResumeTask(t);
}

void World::StopRoutinesOf(Component* owner) {
  // Most components run no routine: nothing to look for.
  if (owner->liveRoutines_ == 0) return;
  for (size_t i = 0; i < tasks_.size(); ++i) {
    if (tasks_[i]->owner != owner) continue;
    auto t = tasks_[i];  // held while its stop resumes its waiters
    StopRoutine(t);
  }
}

void Component::StopCoroutine(const std::string& name) { World::Get().StopNamed(this, name); }

void Component::StopCoroutine(const RoutineHandle& handle) {
  auto t = handle.task();
  if (t && t->owner == this) World::Get().StopRoutine(t);
}

void Component::StopAllCoroutines() { World::Get().StopRoutinesOf(this); }

void World::StopNamed(Component* owner, const std::string& name) {
  if (owner->liveRoutines_ == 0) return;
  for (size_t i = 0; i < tasks_.size(); ++i) {
    if (tasks_[i]->owner != owner || tasks_[i]->name != name) continue;
    auto t = tasks_[i];  // held while its stop resumes its waiters
    StopRoutine(t);
  }
}

World::Readiness World::Ready(const Task* t, Wait::Kind phase) {
  const Wait& w = t->wait;
  // The fixed step and the end of the frame resume only their own waits.
  if ((phase == Wait::FixedStep || phase == Wait::EndOfFrame) && w.kind != phase) return kWaits;
  if (t->done || t->stopped || t->running) return kWaits;
  if (t->owner && t->owner->IsDestroyed()) return kWaits;  // stopped for good at the end of the frame
  if (phase == Wait::FixedStep || phase == Wait::EndOfFrame) {
    if (!w.idle) return kResumes;
    ++idleQuestions_;
    return w.idle(w.idleOf) ? kIdle : kResumes;
  }
  if (w.frame >= Time::frameCount) return kWaits;
  bool ready = false;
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
  return ready ? kResumes : kWaits;
}

void World::StepRoutines(Wait::Kind phase) {
  const int listIndex = WaitListOf(phase);
  const auto& list = waitLists_[listIndex];
  const unsigned& changes = waitListChanges_[listIndex];
  // The routines of the step in start order, as they stood when the step began: one started from
  // here on waits for the next. Resuming may move routines in or out of the list; then the walk
  // goes on with the first routine started after the one it resumed.
  //
  // On the fixed step a routine parked on its alarm is out of the list; the check of what all the
  // parked routines read runs before the walk and after each routine it resumes, so that a change
  // wakes them before the walk reaches any (see SetAsleepCheck).
  const unsigned long long end = nextTaskOrder_;
  const bool fixed = phase == Wait::FixedStep;
  if (fixed && asleep_ > 0 && asleepCheck_) asleepCheck_();
#ifndef NDEBUG
  // A debug build asks every parked routine its question at the very place in the walk where a
  // routine polled at every step would have been asked: one that is not idle there missed a wake.
  size_t verified = 0;
  auto verifyParkedBefore = [&](unsigned long long order) {
    for (; verified < tasks_.size() && tasks_[verified]->order < order; ++verified) {
      const Task* p = tasks_[verified].get();
      if (p->waitList != kAsleep || p->done || p->stopped || (p->owner && p->owner->IsDestroyed())) continue;
      if (p->wait.idle(p->wait.idleOf)) continue;
      Log::Error("the parked routine '{}' was not woken when its rest ended", p->name);
      assert(!"a parked routine was not woken when its rest ended");
    }
  };
#endif
  for (size_t i = 0; i < list.size();) {
    // Held by the world's list until the end of the frame, whatever the routines do.
    Task* t = list[i];
    if (t->order >= end) break;
#ifndef NDEBUG
    if (fixed && asleep_ > 0) verifyParkedBefore(t->order);
#endif
    const unsigned changesBefore = changes;
    const unsigned long long order = t->order;
    switch (Ready(t, phase)) {
      case kResumes:
        ResumeTask(t);
        if (fixed && asleep_ > 0 && asleepCheck_) asleepCheck_();
        break;
      case kIdle:
        if (fixed && t->wait.alarm) Park(t);
        break;
      case kWaits:
        break;
    }
    if (changes == changesBefore) ++i;
    else i = size_t(ByOrder(list, order + 1) - list.begin());
  }
#ifndef NDEBUG
  if (fixed && asleep_ > 0) verifyParkedBefore(end);
#endif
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
  for (int list = 0; list < kComponentLists; ++list) RemoveFrom(ComponentList(list), c);
  dirtyTasks_ = true;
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
  for (int list = 0; list < kComponentLists; ++list) {
    if (!dirtyList_[list]) continue;
    dirtyList_[list] = false;
    auto& items = lists_[list];
    size_t j = 0;
    for (size_t i = 0; i < items.size(); ++i) {
      if (Component* c = items[i].c) {
        c->listIndex_[list] = j;
        items[j++] = items[i];
      }
    }
    items.resize(j);
  }
  if (!dirtyTasks_) return;
  dirtyTasks_ = false;
  for (auto& list : waitLists_) std::erase_if(list, [](const Task* t) { return t->done; });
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
      Walk(kFixedUpdaters, [](Component* c) {
        if (!c->IsDestroyed() && c->isActiveAndEnabled()) c->FixedUpdate();
      });
      StepRoutines(Wait::FixedStep);
      Time::inFixedStep = false;
      Time::deltaTime = frameDelta;
    }
  }

  // Start hooks, then updates, in creation order. Components made from here on start next frame;
  // those not started are never updated.
  Walk(kNotStarted, [this](Component* c) {
    if (!c->started_ && !c->IsDestroyed() && c->isActiveAndEnabled()) {
      c->started_ = true;
      c->Start();
    }
    if (c->started_) RemoveFrom(kNotStarted, c);
  });
  Walk(kUpdaters, [](Component* c) {
    if (c->started_ && !c->IsDestroyed() && c->isActiveAndEnabled()) c->Update();
  });

  // The outside services' answers of this frame, before the routines that wait for them.
  services::ServicePump::Run();

  StepRoutines(Wait::None);

  Walk(kLateUpdaters, [](Component* c) {
    if (c->started_ && !c->IsDestroyed() && c->isActiveAndEnabled()) c->LateUpdate();
  });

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
  for (const ListEntry& e : list)
    if (Component* c = e.c; c && !c->IsDestroyed() && c->awoken_) c->OnApplicationPause(paused);
  if (paused) PlayerPrefs::Save();  // the app may not come back
}

void World::Quit() {
  auto list = components_;
  for (const ListEntry& e : list)
    if (Component* c = e.c; c && !c->IsDestroyed() && c->awoken_) c->OnApplicationQuit();
  PlayerPrefs::SaveAtExit();
  quit_ = true;
}

void World::Clear() {
  TemplateLibrary::Clear();
  ClearObjects(false);
}

void World::ClearKeepingTemplates() { ClearObjects(true); }

void World::ClearObjects(bool keepTemplates) {
  services::ServicePump::Clear();
  for (auto& t : tasks_) StopRoutine(t);
  tasks_.clear();
  for (auto& list : waitLists_) list.clear();
  asleep_ = 0;
  pending_.clear();
  for (auto& o : objects_)
    if (!o->transform_->parent_ && !(keepTemplates && o->isTemplate_)) GameObject::Destroy(o.get());
  DestroyPending();
  if (keepTemplates) {
    // Only parked templates are left: none of their components stands in a per-frame list.
    dirtyList_[kAllComponents] = true;
    Compact();
    for (int list = 0; list < kComponentLists; ++list)
      if (list != kAllComponents) lists_[list].clear();
  } else {
    objects_.clear();
    for (auto& list : lists_) list.clear();
  }
  for (bool& dirty : dirtyList_) dirty = false;
  hasPendingScene_ = false;
  scene_.clear();
  fixedAccumulator_ = 0;
  quit_ = false;
  Time::Reset();
  Input::Reset();
}

}  // namespace engine
