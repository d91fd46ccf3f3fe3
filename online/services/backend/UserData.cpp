/*
 * Converts player and friend data between the backend's key-value text and the fields the game
 * reads. SplitIdList is the shared parser for id lists: isReceivedLife applies it to the device
 * preference, RemoveLife to the list that ToObject stored. The two ToDictionary methods go the
 * other way and rebuild Data from scratch with a single level entry.
 */
#include "online/services/backend/UserData.h"

#include <algorithm>

#include "engine/PlayerPrefs.h"
#include "kit/profile/CurrentUser.h"
#include "online/services/backend/PlayfabManager.h"

namespace {
// Empty text counts as blank too, since all_of holds on an empty range.
bool Blank(const std::string& s) {
  return std::all_of(s.begin(), s.end(),
                     [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}
// A missing or non-text member reads as empty instead of throwing, so a numeric "playerId" gives
// "".
std::string TextOf(const nlohmann::ordered_json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

std::vector<std::string> SplitIdList(const std::string& list) {
  std::vector<std::string> out;
  size_t start = 0;
  // For "a,,b" start goes 0, 2, 3, 5: "a" is kept, the empty piece dropped, "b" kept. Kept ids are
  // not trimmed.
  while (start <= list.size()) {
    size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    std::string id = list.substr(start, comma - start);
    if (!Blank(id)) out.push_back(std::move(id));
    start = comma + 1;
  }
  return out;
}

std::string FriendData::PlayerId() const { return TextOf(friendInfo, "playerId"); }
std::string FriendData::DisplayName() const { return TextOf(friendInfo, "displayName"); }
std::string FriendData::AvatarUrl() const { return TextOf(friendInfo, "avatarUrl"); }

void FriendData::OnSendLifeToThis(std::function<void(bool, const std::string&)> callback) const {
  if (PlayfabManager* pm = PlayfabManager::Instance()) pm->OnSendLifeToFriend(PlayerId(), std::move(callback));
  else if (callback) callback(false, "Message/Send_Life_Failed");
}

bool FriendData::isReceivedLife() const {
  const auto sent = SplitIdList(engine::PlayerPrefs::GetString(kSentLivesPref, ""));
  // A friend without an id gives false, because the list holds no blank entries to match it.
  return std::find(sent.begin(), sent.end(), PlayerId()) != sent.end();
}

// A key absent from the reply resets its field to the default rather than keeping the earlier
// value.
void UserData::ToObject(const std::map<std::string, std::string>& data) {
  auto level = data.find(KeyDataPlayfab::Level_Max);
  LevelMax = level != data.end() ? level->second : "1";
  auto lives = data.find(KeyDataPlayfab::Free_Lives_From_Friends);
  LifeFromFriends = lives != data.end() ? lives->second : "";
  isReaded = true;
}

void UserData::ToDictionaryFromDataDevice() {
  Data.clear();
  CurrentUser* user = CurrentUser::main();
  // Level 8 gives "7"; without a user the level counts as 1 and the entry is "0".
  Data[KeyDataPlayfab::Level_Max] = std::to_string((user ? user->level() : 1) - 1);
}

void UserData::ToDictionaryFromDataCurrent() {
  Data.clear();
  Data[KeyDataPlayfab::Level_Max] = Blank(LevelMax) ? "1" : LevelMax;
}

std::string UserData::RemoveLife(const std::string& id) const {
  std::string out;
  for (const auto& entry : SplitIdList(LifeFromFriends)) {
    // Drops repeated entries as well: "a,b,a" without "a" gives "b". LifeFromFriends itself stays
    // unchanged.
    if (entry == id) continue;
    if (!out.empty()) out += ',';
    out += entry;
  }
  return out;
}
