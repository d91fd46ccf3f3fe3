#pragma once
// The inbox's stored values, in the ciphered store: the lives of the daily gift, the star chest
// and the gift codes waiting to be claimed ("dailygiftlives", "starchestlives", "giftcodelives"),
// the day of the year on which the membership's day last joined the inbox, and the device copy
// of the tournament prizes (a JSON text, empty when there is none).
#include <string>

#include "kit/profile/ProfileData.h"

// Where lives waiting in the inbox came from.
enum class InboxLifeSource { DailyGift = 0, StarChest = 1, GiftCode = 2 };

class InboxProfile {
 public:
  int Lives(InboxLifeSource source) const { return Counter(source).Data(); }
  // Adds `count` (0 or more; a negative count changes nothing) to the source's lives.
  void AddLives(InboxLifeSource source, int count);
  // Takes one life of the source; false (nothing changed) when none is left.
  bool TakeLife(InboxLifeSource source);

  IntProfileData SaveToday{"InboxManagerSaveToday", -1};
  StringProfileData TournamentRewards{"inbox.tournament.rewards", ""};

 private:
  IntProfileData& Counter(InboxLifeSource source);
  const IntProfileData& Counter(InboxLifeSource source) const;

  IntProfileData dailyGiftLives{"dailygiftlives", 0};
  IntProfileData starChestLives{"starchestlives", 0};
  IntProfileData giftCodeLives{"giftcodelives", 0};
};
