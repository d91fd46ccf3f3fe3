/*
 * Passes control between coroutine frames and records what a suspended routine waits for. Awaiting
 * a routine makes its frame the task's current one and jumps straight into it; its final awaiter
 * jumps back to the parent. The other awaits fill in the task's Wait and return to whoever resumed
 * the routine. All of them reach the task through the promise, so it must be set before the first
 * await.
 */
#include "engine/Routine.h"

#include <exception>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

// Destroying the root is enough: a nested frame belongs to the Awaiter held in its parent's frame
// and goes with it.
Task::~Task() {
  if (root) root.destroy();
}

namespace detail {

Routine Promise::get_return_object() { return Routine(Handle::from_promise(*this)); }

// The frame then reaches its final suspend, so a parent goes on as after a normal end.
void Promise::unhandled_exception() {
  // Gameplay lets nothing escape: a failing routine ends with a log line.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("routine '{}' ended by an error: {}", task ? task->name : "", e.what());
  } catch (...) {
    Log::Error("routine '{}' ended by an unknown error", task ? task->name : "");
  }
}

std::coroutine_handle<> Promise::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  if (p.parent) {
    p.task->current = p.parent;
    return p.parent;
  }
  return std::noop_coroutine();
}

}  // namespace detail

std::coroutine_handle<> Routine::Awaiter::await_suspend(detail::Handle parent) {
  auto& cp = child.promise();
  auto& pp = parent.promise();
  cp.task = pp.task;
  cp.parent = parent;
  cp.handler = std::move(handler);
  pp.task->current = child;
  return child;
}

void RoutineHandle::Awaiter::await_suspend(detail::Handle h) {
  Task* t = h.promise().task;
  t->wait = Wait{Wait::OtherTask, 0, Time::frameCount, {}, other};
  if (auto o = other.lock()) o->waiters.push_back(t->self);
}

void WaitAwaiter::await_suspend(detail::Handle h) {
  Task* t = h.promise().task;
  t->wait = std::move(wait);
  t->wait.frame = Time::frameCount;
  // Turns a length into a deadline counted from the await: Seconds(2) awaited at time 10 ends at
  // 12.
  if (t->wait.kind == Wait::Seconds) t->wait.until += Time::time;
  if (t->wait.kind == Wait::Realtime) t->wait.until += Time::unscaledTime;
}

WaitAwaiter NextFrame() { return {Wait{Wait::NextFrame, 0, 0, {}, {}}}; }
WaitAwaiter Seconds(double s) { return {Wait{Wait::Seconds, s, 0, {}, {}}}; }
WaitAwaiter SecondsRealtime(double s) { return {Wait{Wait::Realtime, s, 0, {}, {}}}; }
WaitAwaiter Until(std::function<bool()> pred) { return {Wait{Wait::Until, 0, 0, std::move(pred), {}}}; }
WaitAwaiter While(std::function<bool()> pred) { return {Wait{Wait::While, 0, 0, std::move(pred), {}}}; }
WaitAwaiter EndOfFrame() { return {Wait{Wait::EndOfFrame, 0, 0, {}, {}}}; }
WaitAwaiter FixedStep() { return {Wait{Wait::FixedStep, 0, 0, {}, {}}}; }
WaitAwaiter FixedStepUnlessIdle(bool (*idle)(const void*), const void* of) {
  return {Wait{Wait::FixedStep, 0, 0, {}, {}, idle, of}};
}
WaitAwaiter FixedStepAsleepWhileIdle(bool (*idle)(const void*), const void* of, RoutineAlarm* alarm) {
  return {Wait{Wait::FixedStep, 0, 0, {}, {}, idle, of, alarm}};
}

}  // namespace engine
