#pragma once
// Base of the tasks the app clock runs (TrueTime). A task has a next call, an action with its due
// time; every frame the clock asks the task to run the call when it is due. An action sets the
// task's next call (or clears it); a task with no next call leaves the clock at the next frame.
// Tasks with equal non-empty ids replace each other in the clock.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <pugixml.hpp>
#include <string>

#include "kit/time/DateTime.h"

class ScheduledTask {
 public:
  struct NextCall {
    std::function<void()> action;
    DateTime time;
  };

  virtual ~ScheduledTask() = default;

  std::string uniqueID;
  std::optional<NextCall> nextCall;

  // The first next call, asked for when the task is scheduled.
  virtual std::optional<NextCall> OnStart(DateTime time) = 0;
  // The task's state in the player record's element, and back.
  virtual void Serialize(pugi::xml_node /*xml*/) const {}
  virtual void Deserialize(pugi::xml_node /*xml*/) {}
  virtual nlohmann::ordered_json Serialize() const { return nlohmann::ordered_json::object(); }
  virtual void Deserialize(const nlohmann::ordered_json& /*json*/) {}

  void Initialize(DateTime dateTime) { nextCall = OnStart(dateTime); }
  // Runs the next call when it is due at currentTime; without a next call the task asks the
  // clock to drop it.
  void Update(DateTime currentTime);

  void SetNextCall(std::function<void()> action, DateTime time);
  // Due that long after the clock's now.
  void SetNextCall(std::function<void()> action, TimeSpan span);
  void SetNextCall(std::function<void()> action, double seconds);
};
