#pragma once
// What the game below the online layer asks of the inbox: lives won from the daily gift, a chest
// or a gift code joined their counter (kit/profile/InboxProfile), membership days joined the
// list of daily rewards, the new day, the number of items (the menu's badge) and who hears that
// the items changed. The inbox (online/inbox/InboxManager) installs itself at boot; until then
// nothing is listed and the counters only keep their lives.
#include <functional>

#include "kit/profile/InboxProfile.h"

class InboxService {
 public:
  virtual ~InboxService() = default;

  // The source's counter changed: its items are listed again.
  virtual void LivesAdded(InboxLifeSource /*source*/) {}
  // Days joined the membership's list of daily rewards.
  virtual void VipRewardsAdded() {}
  // A new day began (the splash screen's daily reset).
  virtual void OnResetDaily() {}
  // The number of items waiting.
  virtual int TotalMessageInbox() { return 0; }
  // Called after every change of the items; the id removes it.
  virtual int AddChangedListener(std::function<void()> /*listener*/) { return -1; }
  virtual void RemoveChangedListener(int /*id*/) {}

  // The service in use: the one installed, else the stand-in that lists nothing.
  static InboxService& Get();
  // Installs `service` (null: the stand-in again).
  static void Use(InboxService* service);
};
