/*
 * Keeps which level chests are won and claimed, laid over the contents from the shipped table.
 * Load has to run first, as a new manager has an empty table in which no level is found. The
 * single-chest calls move a chest from NotAchieve to Achieve to Claimed, while the set and reset
 * calls write a state directly. Changes are made on the rewards in memory, and Save then rebuilds
 * both stored level lists from them.
 */
#include "retention/chests/LevelRewardManager.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "retention/rewards/RewardClaim.h"

using State = LevelReward::Reward::State;

namespace {
std::unique_ptr<LevelRewardManager> manager;
}

LevelRewardManager& LevelRewardManager::instance() {
  if (!manager) manager = std::make_unique<LevelRewardManager>();
  return *manager;
}

// References taken from instance() are invalid after this, and the next call builds a manager that
// needs its own Load.
void LevelRewardManager::Drop() { manager.reset(); }

void LevelRewardManager::Load() {
  std::string error;
  std::optional<LevelReward> shipped;
  if (const auto text = engine::Resources::LoadText(path)) shipped = LevelReward::FromJson(*text, error);
  else error = "no such resource";
  if (!shipped) {
    engine::Log::Error("the level-reward table {} does not read ({}): no level carries a chest", path, error);
    shipped = LevelReward{};
  }
  // States written in the shipped table are discarded, so only what is stored for the player can
  // make a chest won or claimed.
  for (LevelReward::Reward& r : shipped->rewards) r.state = State::NotAchieve;
  levelReward = std::move(*shipped);

  std::vector<int> achieved, claimed;
  const std::string stored = states_.Data();
  if (!stored.empty()) {
    const nlohmann::json j = nlohmann::json::parse(stored, nullptr, false);
    // A missing member or a wrong type throws here. The catch empties both lists, so a failure on
    // "claimed" does not leave the levels already read from "achieved" in force.
    try {
      if (!j.is_object()) throw std::runtime_error("not an object");
      achieved = j.at("achieved").get<std::vector<int>>();
      claimed = j.at("claimed").get<std::vector<int>>();
    } catch (const std::exception& e) {
      engine::Log::Error("the level-reward states do not read ({}): no chest is won", e.what());
      achieved.clear();
      claimed.clear();
    }
  } else if (engine::PlayerPrefs::HasKey(path)) {
    // An earlier version's copy of the whole table: only its states are taken.
    std::optional<LevelReward> copy = LevelReward::FromJson(engine::PlayerPrefs::GetString(path), error);
    if (!copy) engine::Log::Error("the stored copy of the level-reward table does not read ({})", error);
    else
      for (const LevelReward::Reward& r : copy->rewards) {
        if (r.state == State::Achieve) achieved.push_back(r.level);
        if (r.state == State::Claimed) claimed.push_back(r.level);
      }
  }
  // Claimed levels are applied after the achieved ones, so a level in both lists ends as claimed
  // and cannot be paid again. A stored level that the table does not have is skipped, and the next
  // Save drops it.
  for (int level : achieved)
    if (LevelReward::Reward* r = Find(level)) r->state = State::Achieve;
  for (int level : claimed)
    if (LevelReward::Reward* r = Find(level)) r->state = State::Claimed;
}

// Chests not won are left out, since Load starts every chest that way. With 5 claimed and 10 won
// the text is {"achieved":[10],"claimed":[5]}.
void LevelRewardManager::Save() {
  nlohmann::json j;
  j["achieved"] = GetAchievedLevelIndexs();
  j["claimed"] = GetClaimedLevelIndexs();
  states_.setValue(j.dump());
}

// The pointer leads into the reward list itself, so writes through it change the table, and it
// holds only until that list is replaced, as Load does.
LevelReward::Reward* LevelRewardManager::Find(int level) {
  for (LevelReward::Reward& r : levelReward.rewards)
    if (r.level == level) return &r;
  return nullptr;
}

const LevelReward::Reward* LevelRewardManager::GetReward(int level) const {
  for (const LevelReward::Reward& r : levelReward.rewards)
    if (r.level == level) return &r;
  return nullptr;
}

bool LevelRewardManager::IsRewardLevel(int level) const { return GetReward(level) != nullptr; }

void LevelRewardManager::AchieveReward(int level) {
  LevelReward::Reward* r = Find(level);
  if (!r) return;
  engine::Log::Info("User duoc reward o level {}", level);
  // Winning a level again must not make a claimed chest claimable, so only NotAchieve moves on.
  if (r->state != State::NotAchieve) {
    engine::Log::Info("Reward {}", ToString(r->state));
    return;
  }
  r->state = State::Achieve;
  Save();
}

bool LevelRewardManager::ClaimReward(int level) {
  LevelReward::Reward* r = Find(level);
  if (!r) return false;
  // Only Achieve passes, so a second claim of the same chest returns false and stores nothing.
  if (r->state != State::Achieve) {
    engine::Log::Info("Reward {}", ToString(r->state));
    return false;
  }
  r->state = State::Claimed;
  Save();
  return true;
}

bool LevelRewardManager::Pay(int level, const ItemData& dealt) {
  // Checked before the claim is built, so that no items are credited for a chest that is unknown,
  // not won or already claimed.
  if (!IsAcheivedLevel(level)) return false;
  RewardClaim claim;
  claim.items = dealt;
  claim.location = "LevelReward";
  claim.action = "PopupLevelReward";
  claim.livesTo = RewardClaim::LivesTo::Chest;
  // The claim mark is handed to Credit as a callback instead of being set afterwards, which ties
  // it to the credit.
  return claim.Credit([this, level] { ClaimReward(level); });
}

int LevelRewardManager::LevelHasGiftDone() const {
  // Here -1 means nothing found yet, so the first claimable level is taken whatever it is.
  // Claimable 15 and 10 give 10, in either table order.
  int lowest = -1;
  for (const LevelReward::Reward& r : levelReward.rewards)
    if (r.state == State::Achieve && (lowest < 0 || r.level < lowest)) lowest = r.level;
  return lowest;
}

int LevelRewardManager::LevelHasGift() const {
  // The first pass finds the highest level won or claimed, the second the first unwon one above
  // it. With chests at 5, 10 and 15 and only 10 claimed, the result is 15: the unwon 5 is passed
  // over. The second pass goes in table order, so the nearest level comes out when the table
  // ascends.
  int reached = 0;
  for (const LevelReward::Reward& r : levelReward.rewards)
    if (r.state != State::NotAchieve) reached = std::max(reached, r.level);
  for (const LevelReward::Reward& r : levelReward.rewards)
    if (r.state == State::NotAchieve && r.level > reached) return r.level;
  return -1;
}

std::vector<int> LevelRewardManager::GetAchievedLevelIndexs() const {
  std::vector<int> levels;
  for (const LevelReward::Reward& r : levelReward.rewards)
    if (r.state == State::Achieve) levels.push_back(r.level);
  return levels;
}

std::vector<int> LevelRewardManager::GetClaimedLevelIndexs() const {
  std::vector<int> levels;
  for (const LevelReward::Reward& r : levelReward.rewards)
    if (r.state == State::Claimed) levels.push_back(r.level);
  return levels;
}

// Levels not listed keep their state, and listed ones are overwritten whatever they were, so a
// claimed chest can become claimable again. One Save covers the whole list.
void LevelRewardManager::SetStates(const std::vector<int>& levels, State state) {
  for (int level : levels)
    if (LevelReward::Reward* r = Find(level)) r->state = state;
  Save();
}

void LevelRewardManager::SetAchievedLevelIndexs(const std::vector<int>& levels) { SetStates(levels, State::Achieve); }

void LevelRewardManager::SetClaimedLevelIndexs(const std::vector<int>& levels) { SetStates(levels, State::Claimed); }

void LevelRewardManager::ResetAllLevelReward() {
  for (LevelReward::Reward& r : levelReward.rewards) r.state = State::NotAchieve;
  Save();
}

bool LevelRewardManager::IsAcheivedLevel(int level) const {
  const LevelReward::Reward* r = GetReward(level);
  return r && r->state == State::Achieve;
}

int LevelRewardManager::GetNotClaimedRewardCount() const { return int(GetAchievedLevelIndexs().size()); }

// Only the states change here; no items are credited.
void LevelRewardManager::ClaimAllReward() {
  for (LevelReward::Reward& r : levelReward.rewards)
    if (r.state == State::Achieve) r.state = State::Claimed;
  Save();
}
