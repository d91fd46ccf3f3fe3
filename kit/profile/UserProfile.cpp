/*
 * Holds the player values that need more than a plain read or write: the capped star total and two
 * comma-separated lists kept in single strings.
 */
#include "kit/profile/UserProfile.h"

#include <algorithm>

#include "kit/Utils.h"
#include "kit/profile/UserPropertySink.h"
#include "kit/values/Wrap32.h"

namespace {

bool IsBlankText(const std::string& s) {
  // An empty string counts as blank too, because all_of is true for an empty range.
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

void SetUserProperty(const std::string& key, int value) { UserPropertySink::Report(key, value); }

}  // namespace

int UserProfile::StarData(int levelCount) const {
  const int stored = starData.Data();
  if (levelCount <= 0) return stored;
  // The cap applies to the result only: with 40 stored and 10 levels this gives 30, and 40 stays
  // stored.
  return std::min(stored, WrapMul(3, levelCount));
}

void UserProfile::SetStarData(int value) {
  starData.setValue(value);
  SetUserProperty("stars", value);
}

void UserProfile::SetUserInvite(const std::string& id) {
  const std::string current = userInvite.Data();
  // Duplicates aren't filtered: adding "7" to "7" stores "7,7".
  userInvite.setValue(IsBlankText(current) ? id : current + "," + id);
}

void UserProfile::AddVipRewardDaily(const std::string& day) {
  if (day == "-1") return;
  const std::string current = arrayVipDailyToInbox.Data();
  arrayVipDailyToInbox.setValue(current.empty() ? day : current + "," + day);
}

void UserProfile::RemoveVipRewardDaily(const std::string& day) {
  const std::string current = arrayVipDailyToInbox.Data();
  if (current.empty()) return;
  std::vector<std::string> kept;
  std::size_t start = 0;
  while (true) {
    const auto comma = current.find(',', start);
    std::string piece = current.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // Whole pieces are compared, so removing "1" from "1,11,1" leaves "11". Removing the only
    // entry stores an empty string.
    if (piece != day) kept.push_back(std::move(piece));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  arrayVipDailyToInbox.setValue(Utils::Join(kept, ","));
}
