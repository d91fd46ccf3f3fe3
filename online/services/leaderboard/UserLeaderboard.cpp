/*
 * Builds leaderboard rows from three sources: a backend board entry, a player profile, and the
 * device's own knowledge of the player. The two JSON sources share TakeProfile, whose helpers turn
 * missing or mistyped fields into empty text or 0, so a partial reply still gives a row. Flag
 * addresses from all three go through FlagUrl.
 */
#include "online/services/leaderboard/UserLeaderboard.h"

#include "engine/Log.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/UserProfile.h"
#include "online/services/backend/LoginHost.h"
#include "online/services/backend/PlayfabManager.h"
#include "online/services/leaderboard/LeaderboardManager.h"
#include "online/services/leaderboard/PictureLoad.h"

namespace Morvi::Leaderboard {

namespace {
// The type test keeps get from throwing on a null or a number.
std::string Text(const nlohmann::ordered_json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Clamps to the int range: 3000000000 becomes 2147483647. A fraction such as 12.5 counts as no
// integer and gives 0.
int Int(const nlohmann::ordered_json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) return 0;
  const int64_t v = it->get<int64_t>();
  return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : int(v);
}
}  // namespace

std::string UserLeaderboard::FlagUrl(const std::string& code, const char* style) {
  if (code.empty()) return {};
  return LeaderboardManager::FlagBaseUrl() + "/" + code + "/" + style + "/64.png";
}

// Position 0 reads "1"; any negative position reads "?".
std::string UserLeaderboard::RankText(int position) { return position < 0 ? "?" : std::to_string(position + 1); }

void UserLeaderboard::TakeProfile(const Json& profile) {
  name = Text(profile, "displayName");
  ID = Text(profile, "playerId");
  urlAvatar = Text(profile, "avatarUrl");
  auto locations = profile.find("locations");
  // Only the first location counts. The tests must stay in this order: the array is known to be
  // non-empty before element 0 is read.
  if (locations != profile.end() && locations->is_array() && !locations->empty() && (*locations)[0].is_object() &&
      !Text((*locations)[0], "countryCode").empty()) {
    urlFlag = FlagUrl(Text((*locations)[0], "countryCode"));
  } else {
    urlFlag.clear();
    engine::Log::Info("Can not get url from user: {} id {}", name, ID);
  }
}

std::shared_ptr<UserLeaderboard> UserLeaderboard::FromEntry(const Json& entry) {
  auto row = std::make_shared<UserLeaderboard>();
  // Set before the object check, so that even a malformed entry's row has a non-null Data.
  row->Data = std::make_shared<UserData>();
  if (!entry.is_object()) return row;
  row->TakeProfile(entry);
  row->position = Int(entry, "position");
  row->score = Int(entry, "value");
  return row;
}

std::shared_ptr<UserLeaderboard> UserLeaderboard::FromProfile(const Json& profile) {
  auto row = std::make_shared<UserLeaderboard>();
  if (profile.is_object()) row->TakeProfile(profile);
  return row;
}

std::shared_ptr<UserLeaderboard> UserLeaderboard::Me() {
  auto row = std::make_shared<UserLeaderboard>();
  PlayfabManager* pm = PlayfabManager::Instance();
  // The row gets its own UserData object, copied from the manager's, or an empty one, so Data is
  // never null here.
  row->Data = pm && pm->_UserData ? std::make_shared<UserData>(*pm->_UserData) : std::make_shared<UserData>();
  UserProfile* profile = ProfileManager::userProfile.get();
  row->name = profile ? profile->NameFacebook() : "You";
  row->position = -1;
  row->score = profile ? profile->StarData() : 0;
  row->ID = LoginHost::Get().BackendPlayerId();
  row->spriteAvatar = PictureLoad::OwnAvatar();
  // The profile's country number; no table of ISO names is kept, so it reads as its number
  // ("-1" while unknown).
  row->urlFlag = FlagUrl(std::to_string(profile ? profile->CountryCode() : -1));
  return row;
}

}  // namespace Morvi::Leaderboard
