#pragma once
// The cloud copy of a player's progress, kept in the realtime database under "UserProfile/"
// followed by the backend player id and written whole (members in this order): the level and
// every level's best score, the saved items, the star total, the piggy bank, the membership, the
// level-reward chests, the star chest, the achievements, and the copy's sequence. A copy written
// by an older build with fewer members reads with what it holds.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "kit/values/ItemID.h"

namespace Database::Backup {

using Json = nlohmann::ordered_json;

struct LevelScore {
  int level = 0;
  int score = 0;
};

struct LevelData {
  int currentLevel = 1;
  // Every won level's best score (stars follow from it); empty in copies of older builds.
  std::vector<LevelScore> levels;
};

struct ItemData {
  // Coins and the seven boosters, in this order (not part of the JSON).
  static constexpr ItemID needToSaveItems[] = {ItemID::coin, ItemID(2), ItemID(3), ItemID(4),
                                               ItemID(5),    ItemID(6), ItemID(7), ItemID(8)};
  std::vector<int> item;
  std::vector<int> value;
};

struct PiggyBankData {
  bool unlocked = false;
  bool freeOpen = false;
  int piggyLevel = 0;
  int piggyCoin = 0;
};

struct VipData {
  bool isVip = false;
  int64_t time = 0;  // the expiry as 100-ns ticks since 0001-01-01; 0 when there is none
};

struct LevelRewardData {
  std::vector<int> achieved;
  std::vector<int> claimed;
};

struct StarChestData {
  int star = 0;
};

struct AchievementDataChild {
  int ScoredAchievement = 0;
  std::vector<int> State;
  std::vector<int> Scored;
};

struct AchievementData {
  std::vector<AchievementDataChild> child;  // by achievement number
};

struct ProfileData {
  LevelData levelData;
  ItemData itemData;
  int star = 0;
  PiggyBankData piggyBankData;
  VipData vipData;
  LevelRewardData levelRewardData;
  StarChestData starChestData;
  AchievementData achievementData;
  // Rises with every write; the database keeps a copy from being replaced by one with a lower
  // or equal sequence (an older snapshot never replaces a newer one).
  int64_t sequence = 0;

  Json ToJson() const;
  // Nothing when `j` is not an object; members of the wrong kind read as their defaults.
  static std::optional<ProfileData> FromJson(const Json& j);

  // Flag 32k+i into bit i of int k (length/32 + 1 ints), and back.
  static std::vector<int> BoolArrayToIntArray(const std::vector<bool>& flags);
  static std::vector<bool> IntArrayToBoolArray(const std::vector<int>& ints);
};

}  // namespace Database::Backup
