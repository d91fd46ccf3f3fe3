#pragma once
// The lives task of the player record (task id "Life"). Lives come back one at a time every
// `cooldownTime` until the maximum (the inventory count of `lifeslot`) is reached; unlimited lives
// stop the count for a while. Everything is computed from the stored times and the app clock, so
// lives that came due while the game was away arrive at the first step after a restart.
//
// The record's `life` element keeps `time` (next refill) and `unlimited` (end of unlimited lives)
// as tick counts. The lives it grants go through the game's item grant, reached through the host
// interface below, which the game flow installs.
#include <optional>
#include <pugixml.hpp>
#include <string>

#include "kit/profile/CurrentUser.h"
#include "kit/time/DateTime.h"
#include "kit/time/ScheduledTask.h"

// What the lives task asks of the game above the kit.
class LifeTaskHost {
 public:
  virtual ~LifeTaskHost() = default;
  // Grants lives that came with time ("Refill_Life_After_Time"); the host stores the record.
  virtual void GrantRefilledLives(int count) = 0;
  // Whether the game's data tables are loaded (notifications wait for them).
  virtual bool TablesLoaded() const = 0;
  // The text of a localization key in the current language.
  virtual std::string LocalizedText(const std::string& key) const = 0;
  // The title of the game's notifications.
  virtual std::string AppName() const = 0;
};

class CurrentUser::LifeSystemTask : public ScheduledTask {
 public:
  // Installed by the game flow; without one, refilled lives go straight into the inventory and no
  // notification is sent.
  static inline LifeTaskHost* host = nullptr;

  explicit LifeSystemTask(CurrentUser* owner);

  TimeSpan cooldownTime = TimeSpan::FromMinutes(30);
  std::optional<DateTime> nextLifeTime;       // the next refill
  std::optional<DateTime> unlimitedLivesEnd;  // end of unlimited lives
  CurrentUser* user;                          // cleared when the record goes

  std::optional<NextCall> OnStart(DateTime time) override;
  using ScheduledTask::Deserialize;
  using ScheduledTask::Serialize;
  // Attributes `time` (nextLifeTime) and `unlimited` (unlimitedLivesEnd), each only when set.
  void Serialize(pugi::xml_node xml) const override;
  // An absent attribute gives no time; one that is no tick count raises FormatException.
  void Deserialize(pugi::xml_node xml) override;
  // Keys "time" and "unlimited": tick counts, or null when unset.
  nlohmann::ordered_json Serialize() const override;
  void Deserialize(const nlohmann::ordered_json& json) override;

  // The lives step, always the task's action.
  void Update();
  // Unlimited lives running, or at least one life.
  bool HasLife();
  // At or above the lives maximum.
  bool IsFull();
  // One life less (never below 0), unless unlimited lives run; the record is saved.
  void BurnLife();
  // Lives up to the maximum, no refill pending, the record saved.
  void Refuel();
  // Extends unlimited lives (from their end while they run, else from now), then Refuel.
  void SetUnlimitedLives(int hours, int minutes);
  // Hours from now to the end of unlimited lives; 0 without a clock or an end.
  float GetUnlimitedHours() const;
  // Refill of the next life, 0..1.
  float GetLifeProgression();
  // "hh:mm:ss" of the refill or of unlimited lives; "..." without a clock or a refill.
  std::string GetTimer();
  // Schedules (or cancels) the notice of full lives through LivesNoticeSink, once the tables are
  // loaded.
  void UpdateNotification();

  // The notification's id: a hash of its text that is the same in every build and run.
  static int NotificationId(const std::string& text);
  // "{0:00}:{1:00}:{2:00}" of a span: whole hours, minutes, seconds.
  static std::string FormatSpan(TimeSpan span);

 private:
  int Lives() const;
  int Maximum() const;
  void Save();
  void ScheduleUpdate(DateTime at);
  void ScheduleUpdateIn(double seconds);
};
