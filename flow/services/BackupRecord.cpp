/*
 * Turns a player's profile into JSON and back. Writing emits each section under a fixed key;
 * reading looks up the same keys through small typed helpers, which replace a missing or wrongly
 * typed value with a default, so a partial record still loads. A key changed on one side only
 * would therefore lose its data without an error. Two further helpers pack flags into 32-bit
 * integers and unpack them.
 */
#include "flow/services/BackupRecord.h"

namespace Database::Backup {

namespace {
// A number outside the int range gives the fallback rather than a truncated value.
int Int(const Json& j, const char* key, int fallback = 0) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) return fallback;
  const int64_t v = it->get<int64_t>();
  return v > INT32_MAX || v < INT32_MIN ? fallback : int(v);
}
int64_t Long(const Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}
bool Flag(const Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_boolean() && it->get<bool>();
}
// The shared empty object lets callers look up nested keys without a null check. Otherwise the
// reference points into `j`, which must outlive it.
const Json& Object(const Json& j, const char* key) {
  static const Json empty = Json::object();
  auto it = j.find(key);
  return it != j.end() && it->is_object() ? *it : empty;
}
std::vector<int> Ints(const Json& j, const char* key) {
  std::vector<int> out;
  auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return out;
  // Unusable elements are left out, so later ones move up: [1, "x", 3] becomes {1, 3}.
  for (const auto& v : *it)
    if (v.is_number_integer() && v.get<int64_t>() <= INT32_MAX && v.get<int64_t>() >= INT32_MIN)
      out.push_back(int(v.get<int64_t>()));
  return out;
}
}  // namespace

Json ProfileData::ToJson() const {
  Json levels = Json::array();
  for (const auto& l : levelData.levels) levels.push_back(Json{{"level", l.level}, {"score", l.score}});
  Json children = Json::array();
  for (const auto& c : achievementData.child)
    children.push_back(Json{{"ScoredAchievement", c.ScoredAchievement}, {"State", c.State}, {"Scored", c.Scored}});
  return Json{{"levelData", {{"currentLevel", levelData.currentLevel}, {"levels", levels}}},
              {"itemData", {{"item", itemData.item}, {"value", itemData.value}}},
              {"star", star},
              {"piggyBankData",
               {{"unlocked", piggyBankData.unlocked},
                {"freeOpen", piggyBankData.freeOpen},
                {"piggyLevel", piggyBankData.piggyLevel},
                {"piggyCoin", piggyBankData.piggyCoin}}},
              {"vipData", {{"isVip", vipData.isVip}, {"time", vipData.time}}},
              {"levelRewardData", {{"achieved", levelRewardData.achieved}, {"claimed", levelRewardData.claimed}}},
              {"starChestData", {{"star", starChestData.star}}},
              {"achievementData", {{"child", children}}},
              {"sequence", sequence}};
}

// Fails only when the root is not an object. Levels numbered 0 or less are dropped, and negative
// scores and stars are raised to 0.
std::optional<ProfileData> ProfileData::FromJson(const Json& j) {
  if (!j.is_object()) return std::nullopt;
  ProfileData p;
  const Json& level = Object(j, "levelData");
  p.levelData.currentLevel = std::max(1, Int(level, "currentLevel", 1));
  if (auto it = level.find("levels"); it != level.end() && it->is_array())
    for (const auto& l : *it)
      if (l.is_object() && Int(l, "level") > 0)
        p.levelData.levels.push_back({Int(l, "level"), std::max(0, Int(l, "score"))});
  const Json& items = Object(j, "itemData");
  p.itemData.item = Ints(items, "item");
  p.itemData.value = Ints(items, "value");
  p.star = std::max(0, Int(j, "star"));
  const Json& piggy = Object(j, "piggyBankData");
  p.piggyBankData = {Flag(piggy, "unlocked"), Flag(piggy, "freeOpen"), Int(piggy, "piggyLevel"),
                     Int(piggy, "piggyCoin")};
  const Json& vip = Object(j, "vipData");
  p.vipData = {Flag(vip, "isVip"), Long(vip, "time")};
  const Json& rewards = Object(j, "levelRewardData");
  p.levelRewardData = {Ints(rewards, "achieved"), Ints(rewards, "claimed")};
  p.starChestData.star = std::max(0, Int(Object(j, "starChestData"), "star"));
  const Json& achievements = Object(j, "achievementData");
  if (auto it = achievements.find("child"); it != achievements.end() && it->is_array())
    for (const auto& c : *it) {
      // A malformed element still adds a default entry, so the achievements after it keep their
      // index.
      const Json& entry = c.is_object() ? c : Json::object();
      p.achievementData.child.push_back({Int(entry, "ScoredAchievement"), Ints(entry, "State"), Ints(entry, "Scored")});
    }
  p.sequence = Long(j, "sequence");
  return p;
}

// Flag i goes to bit i % 32 of integer i / 32: flags 0 and 2 give 5. There is one integer more
// than the full groups of 32, so no flags give one zero and 32 flags give two integers.
std::vector<int> ProfileData::BoolArrayToIntArray(const std::vector<bool>& flags) {
  std::vector<int> out(flags.size() / 32 + 1, 0);
  for (size_t i = 0; i < flags.size(); ++i)
    if (flags[i]) out[i / 32] = int(unsigned(out[i / 32]) | (1u << (i % 32)));
  return out;
}

// The flag count is not stored, so the result is padded with false to a multiple of 32: 40 flags
// packed into two integers come back as 64.
std::vector<bool> ProfileData::IntArrayToBoolArray(const std::vector<int>& ints) {
  std::vector<bool> out(ints.size() * 32, false);
  for (size_t i = 0; i < out.size(); ++i) out[i] = (unsigned(ints[i / 32]) >> (i % 32)) & 1u;
  return out;
}

}  // namespace Database::Backup
