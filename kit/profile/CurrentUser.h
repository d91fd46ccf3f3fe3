#pragma once
// The player record: inventory by item, level statistics, the lives and membership tasks and a
// few identity fields. CurrentUser::main() is the one record of the run; it is saved as XML under
// the preference key "currentUser" with its check sum under "currentUser@" (UserUtils).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "kit/profile/Grant.h"
#include "kit/time/DateTime.h"
#include "kit/values/ItemID.h"
#include "kit/values/OrderedMap.h"

class VipTimeSchedule;

class User {
 public:
  struct LevelStatistic {
    std::int32_t bestScore = 0;       // best score of a won attempt
    std::int32_t totalCount = 0;      // attempts won, lost or quit
    std::int32_t successedCount = 0;  // wins
    std::int32_t failedCount = 0;     // losses
    std::int32_t escapedCount = 0;    // quits
    bool complete() const { return bestScore > 0; }
  };

  OrderedMap<int, LevelStatistic> sessions;  // by level number
  std::string facebookID;                    // not saved
  std::string name;

  // 1 + the highest level with a best score above 0; 1 when there is none.
  int level() const;
  // The level's best score; 0 without a statistic.
  int GetScore(int level_number) const;
  // Sets the best score of an existing statistic.
  void SetScore(int level, int score);
};

class CurrentUser : public User {
 public:
  class LifeSystemTask;

  // The record of the run; nothing before the profile assistant loads it.
  static CurrentUser* main();
  // Keeps the record and schedules its tasks (Initialize).
  static void SetMain(std::unique_ptr<CurrentUser> user);

  // A new record: the device's identifier, empty inventory and statistics, new tasks (not yet
  // scheduled).
  CurrentUser();
  ~CurrentUser();
  CurrentUser(const CurrentUser&) = delete;
  CurrentUser& operator=(const CurrentUser&) = delete;

  std::shared_ptr<VipTimeSchedule> vipTimeSchedule;
  std::shared_ptr<LifeSystemTask> lifeSystem;
  std::string userID;
  std::string hardwareID;
  OrderedMap<ItemID, std::int32_t> inventory;
  int sessionCount = 0;
  // Start boosters taken from the inventory for a level that has not started yet, in the order
  // chosen: stored with the inventory, so that a run that ends before the level starts (or
  // before they go back) returns them at the next start (RefundPendingStartBoosters).
  std::vector<ItemID> pendingStartBoosters;
  std::optional<DateTime> lastSave;

  // Schedules the lives task, then the membership task, with the app clock.
  void Initialize();

  // The count of an item. An id without an entry takes its first-start count when the profile
  // assistant lists one (the entry is added), else reads 0 and adds nothing. With the assistant's
  // IsTesting switch on the entry is set to 10.
  std::int32_t Item(ItemID id);
  // Reads first, then sets the entry when it exists: ids the inventory does not accept are ignored.
  void SetItem(ItemID id, std::int32_t value);

  // Whether the grant would be credited now: a life gained while the lives are full, a spend
  // beyond the count and unlimited lives before the app clock has its time are refused.
  GrantOutcome Check(const Grant& grant);
  // Credits the grant and stores the record (minutes of ItemID::UnlimitedLive extend the
  // unlimited lives, every other item changes its count); nothing changes unless the answer is
  // Credited.
  GrantOutcome Credit(const Grant& grant);

  // Writes the record to the device, refreshes every item counter and reports the counts of the
  // coins and boosters as analytics user properties.
  void Save();
  // Puts every pending start booster back into the inventory and stores the record once; false
  // when none was pending.
  bool RefundPendingStartBoosters();
  // Hands the level's statistic (an empty one when missing) to logic and stores it back.
  void UpdateLevelStatistic(int levelNumber, const std::function<void(LevelStatistic&)>& logic);

  // A document whose root is the `user` element.
  pugi::xml_document Serialize() const;
  // A new record from a `user` element; its tasks are scheduled. Raises FormatException when a
  // number in it does not read.
  static std::unique_ptr<CurrentUser> Deserialize(pugi::xml_node xml);

  // Equal user ids.
  bool CompareTo(const CurrentUser& another) const { return userID == another.userID; }
  // Below level 2 with every count at its first-start count.
  bool IsEmpty();
};

#include "kit/time/LifeSystemTask.h"
#include "kit/time/VipTimeSchedule.h"
