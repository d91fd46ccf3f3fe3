/*
 * Keeps one stored count of waiting lives per source; adding and taking both reach it through
 * Counter, which maps the source to its field.
 */
#include "kit/profile/InboxProfile.h"

#include <limits>

IntProfileData& InboxProfile::Counter(InboxLifeSource source) {
  switch (source) {
    case InboxLifeSource::StarChest:
      return starChestLives;
    case InboxLifeSource::GiftCode:
      return giftCodeLives;
    case InboxLifeSource::DailyGift:
      break;
  }
  // The daily gift and any value outside the enum end here.
  return dailyGiftLives;
}

const IntProfileData& InboxProfile::Counter(InboxLifeSource source) const {
  return const_cast<InboxProfile*>(this)->Counter(source);
}

void InboxProfile::AddLives(InboxLifeSource source, int count) {
  if (count <= 0) return;
  IntProfileData& c = Counter(source);
  // A negative stored count is treated as 0, which also keeps the subtraction below from
  // overflowing.
  const int now = c.Data() < 0 ? 0 : c.Data();
  // Stops at the largest int instead of wrapping.
  c.setValue(count > std::numeric_limits<int>::max() - now ? std::numeric_limits<int>::max() : now + count);
}

bool InboxProfile::TakeLife(InboxLifeSource source) {
  IntProfileData& c = Counter(source);
  if (c.Data() <= 0) return false;
  c.setValue(c.Data() - 1);
  return true;
}
