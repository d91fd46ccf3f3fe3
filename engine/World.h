#pragma once
// The world: every object, the frame loop, the routine scheduler, deferred destruction and scenes.
//
// One frame, in order: input; fixed steps; start hooks then updates; routines; late updates;
// drawing; end-of-frame routines; deferred destruction; a pending scene change. The loops over
// components visit only those of objects active in the hierarchy, in creation order.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {

// Drawing hook of the frame; set by the renderer.
class FrameDrawer {
 public:
  virtual ~FrameDrawer() = default;
  virtual void DrawFrame() = 0;
};

class World {
 public:
  static World& Get();

  // Runs one frame with the given real frame time in seconds.
  void Step(float realDeltaSeconds);
  // Runs n frames of dt seconds each.
  void Run(int frames, float dt = 1.f / 60.f) {
    for (int i = 0; i < frames; ++i) Step(dt);
  }

  // Destroys everything (templates too) and resets clocks and input: a clean slate for tests.
  void Clear();
  // The same, but the parked templates stay, with their place in the list of every component:
  // what a level alone starts from when the next level reuses the templates
  // (TemplateLibrary::KeepForNextLevel).
  void ClearKeepingTemplates();

  // Scenes are built by name from builder functions; the change happens at the end of the frame.
  void RegisterScene(const std::string& name, std::function<void()> builder);
  void LoadScene(const std::string& name);
  // A builder is registered under the name.
  bool HasScene(const std::string& name) const { return scenes_.count(name) > 0; }
  const std::string& sceneName() const { return scene_; }

  // Application events, delivered to every live component.
  void Pause(bool paused);
  void Quit();
  bool quitRequested() const { return quit_; }
  void RequestQuit() { quit_ = true; }

  void SetDrawer(FrameDrawer* drawer) { drawer_ = drawer; }
  // Hooks run at the end of every frame, after destruction (the preference store flushes here).
  void AddEndOfFrameHook(std::function<void()> hook) { endHooks_.push_back(std::move(hook)); }

  const std::vector<GameObject*> objects() const;
  size_t objectCount() const { return objects_.size(); }
  size_t routineCount() const { return tasks_.size(); }

  // Internal, for GameObject, Component and the scheduler.
  GameObject* NewObject(std::string name, bool isTemplate);
  void Register(Component* c);
  // Puts the object's components in the per-frame lists or takes them out, as the object now is
  // active in the hierarchy or not.
  void FollowActivity(GameObject* go);
  void QueueDestroy(Object* o);
  void StopRoutinesOf(Component* owner);
  void StopRoutine(const std::shared_ptr<Task>& task);
  void StopNamed(Component* owner, const std::string& name);
  RoutineHandle Start(Component* owner, Routine routine, std::string name);
  void ActivateComponent(Component* c);    // Awake (once) + OnEnable
  void DeactivateComponent(Component* c);  // OnDisable
  void ResumeTask(const std::shared_ptr<Task>& task) { ResumeTask(task.get()); }
  void ResumeTask(Task* task);  // the task is held by the world's list while it runs

  // Routines parked by FixedStepAsleepWhileIdle. A parked routine's idle question is not asked
  // until it is woken, so whatever can end its idleness wakes it: its alarm for what concerns it
  // alone, or every parked routine for what they all read (see SetAsleepCheck).
  size_t asleepCount() const { return asleep_; }
  void Wake(Task* task);
  void WakeAllAsleep();
  // While a routine is parked, `check` runs at the start of every fixed step's walk over the
  // routines and after every routine the walk resumes, that is, whenever what the parked routines
  // read may have changed since they were last asked; it wakes them (WakeAllAsleep) when it has.
  // Changes made elsewhere than in these routines are seen at the next walk, as a question asked
  // at each step would. The world keeps one check, set once and for good.
  void SetAsleepCheck(void (*check)()) { asleepCheck_ = check; }
  // How many idle questions of fixed-step waits the world has asked.
  unsigned long long idleQuestions() const { return idleQuestions_; }

 private:
  World() = default;
  void StepRoutines(Wait::Kind phaseKind);
  // Moves a suspended routine to the list of waiters its new wait belongs to.
  void Relist(Task* task);
  static int WaitListOf(Wait::Kind kind);
  // Whether a routine waiting in the list of `phase` resumes now, waits, or is idle.
  enum Readiness { kWaits, kResumes, kIdle };
  Readiness Ready(const Task* t, Wait::Kind phase);
  // Takes an idle routine of the fixed step's list out of it, onto its alarm.
  void Park(Task* task);
  void DestroyPending();
  void ClearObjects(bool keepTemplates);
  void DestroyNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void RemoveObject(GameObject* go);
  void Compact();
  // A component in a list, with its serial (kept when the component leaves the list).
  struct ListEntry {
    std::uint64_t serial;
    Component* c;
  };
  // Puts a component in a list at the place of its serial; nothing when it is there already.
  void AddTo(ComponentList list, Component* c);
  // Takes a component out of a list; nothing when it is not in it.
  void RemoveFrom(ComponentList list, Component* c);
  // A component of an active object enters the per-frame lists its hooks name (the list of those
  // not started only until it starts); one that leaves the active hierarchy leaves them all.
  void List(Component* c);
  void Unlist(Component* c);
  // Calls `visit` for the components of the list in creation order, as the list stood when the
  // walk began: one registered from here on waits for the next walk.
  template <class Visit>
  void Walk(ComponentList list, Visit&& visit);

  std::vector<std::unique_ptr<GameObject>> objects_;
  // Every component; and, of the components whose object is active in the hierarchy, those not
  // started yet and those with each per-frame hook. Each list is sorted by serial, that is in
  // creation order: a component that comes back into the active hierarchy goes back at the place
  // of its serial. A component that leaves a list leaves an empty entry (its serial kept, so a
  // return in the same frame fills it again); empty entries are compacted at the end of the frame.
  std::vector<ListEntry> lists_[kComponentLists];
  std::vector<ListEntry>& components_ = lists_[kAllComponents];
  bool dirtyList_[kComponentLists] = {};
  // How often an entry was put in the middle of each list, moving those after it: a walk that
  // sees it finds its place again by serial.
  unsigned listShifts_[kComponentLists] = {};
  std::uint64_t nextSerial_ = 0;
  std::vector<std::shared_ptr<Task>> tasks_;
  // The suspended routines by the step that can resume them (the frame's routines, the fixed
  // step, the end of the frame), each in start order, so that a step walks only its own waiters;
  // and how often each list changed, for a walk that resumes routines while it goes.
  // A parked routine stands in none of them (kAsleep).
  enum WaitList { kFrameWaits, kFixedStepWaits, kEndOfFrameWaits, kWaitLists, kAsleep = kWaitLists };
  std::vector<Task*> waitLists_[kWaitLists];
  unsigned waitListChanges_[kWaitLists] = {};
  unsigned long long nextTaskOrder_ = 0;
  size_t asleep_ = 0;
  void (*asleepCheck_)() = nullptr;
  unsigned long long idleQuestions_ = 0;
  std::vector<Object*> pending_;
  std::map<std::string, std::function<void()>> scenes_;
  std::string scene_;
  std::string pendingScene_;
  bool hasPendingScene_ = false;
  FrameDrawer* drawer_ = nullptr;
  std::vector<std::function<void()>> endHooks_;
  double fixedAccumulator_ = 0;
  bool quit_ = false;
  bool dirtyTasks_ = false;
};

}  // namespace engine
