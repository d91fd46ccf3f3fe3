/*
 * Keeps the state of a puzzle event: which levels carry a piece, which pieces are unlocked and
 * which reward set applies. CheckCollectPuzzle starts the event at a scheduled start level, Reset
 * draws the piece levels, and UnlockNewPuzzle gives out a random missing piece on those levels.
 * Both lists are held in memory and mirrored as text in stored values, so a change must reach
 * both.
 */
#include "kit/profile/CollectPuzzleProfile.h"

#include <algorithm>

#include "engine/Random.h"
#include "kit/profile/CurrentUser.h"

namespace {
// Shared by all profiles and not owned, so the schedule must outlive its use here. While it is
// null, Size() is 0 and CheckCollectPuzzle starts nothing.
const PuzzleSchedule* schedule_ = nullptr;
}

std::string PuzzleListInt::ToJson() const {
  nlohmann::json j;
  j["datas"] = datas;
  return j.dump();
}

PuzzleListInt PuzzleListInt::FromJson(const std::string& text) {
  PuzzleListInt list;
  if (text.empty()) return list;
  // With exceptions turned off, unreadable text gives a discarded value, which the test below
  // turns into an empty list.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  const auto it = j.is_object() ? j.find("datas") : j.end();
  if (j.is_discarded() || !j.is_object() || it == j.end() || !it->is_array()) {
    engine::Log::Warn("puzzle list '{}' does not read; it starts empty", text);
    return list;
  }
  for (const auto& v : *it)
    if (v.is_number_integer()) list.datas.push_back(v.get<int>());
  return list;
}

CollectPuzzleProfile::CollectPuzzleProfile() {
  _unlockList = PuzzleListInt::FromJson(puzzleUnlocked_);
  _levelsHasPuzzle = PuzzleListInt::FromJson(levelsHasPuzzle_);
}

void CollectPuzzleProfile::UseSchedule(const PuzzleSchedule* schedule) { schedule_ = schedule; }
const PuzzleSchedule* CollectPuzzleProfile::Schedule() { return schedule_; }

int CollectPuzzleProfile::Size() const { return schedule_ ? schedule_->Size() : 0; }

bool CollectPuzzleProfile::IsUnlockAll() const {
  // Without the test for a positive size, a missing schedule would count as complete, as 0 >= 0
  // holds.
  return enable_ && Size() > 0 && int(_unlockList.datas.size()) >= Size();
}

bool CollectPuzzleProfile::IsUnlockId(int id) const {
  return std::find(_unlockList.datas.begin(), _unlockList.datas.end(), id) != _unlockList.datas.end();
}

// Does nothing until the feature is unlocked. Enabling wipes the progress through Reset even when
// already enabled; CheckCollectPuzzle avoids that by returning early.
void CollectPuzzleProfile::SetEnable(bool value) {
  if (!unlock_) return;
  enable_.setValue(value);
  if (value) Reset();
}

void CollectPuzzleProfile::CheckCollectPuzzle(bool remoteEnabled, int unlockLevel, int playerLevel) {
  if (!remoteEnabled) {
    SetEnable(false);
    return;
  }
  if (playerLevel >= unlockLevel && !unlock_) unlock_.setValue(true);
  if (!unlock_ || enable_ || !schedule_) return;
  for (int id = 0; id < schedule_->LevelCount(); ++id)
    if (schedule_->StartLevel(id) == playerLevel) {
      // Must be set before SetEnable, whose Reset reads it to find the level range.
      targetId_.setValue(id);
      SetEnable(true);
      return;
    }
}

int CollectPuzzleProfile::RandomItemId(int oldId, int count) {
  if (count <= 1) return 0;
  int id = oldId;
  // Another set than the last one: at least two sets, so each draw has a chance of 1/2 or more.
  while (id == oldId) id = engine::Random::Range(0, count);
  return id;
}

std::vector<int> CollectPuzzleProfile::DrawPieceLevels(int start, int end, int size) {
  std::vector<int> levels;
  if (size < 1) return levels;
  if (end < start) end = start;
  levels.push_back(start);
  if (size >= 2 && end != start) levels.push_back(end);
  const int inner = std::max(0, end - start - 1);
  // For levels 10 to 12 and 5 pieces, 10 and 12 are in, 3 are wanted and 1 lies between: 11 is
  // added, then 13 and 14.
  if (size - int(levels.size()) >= inner) {
    // Every level between carries a piece (no draw can leave one out).
    for (int l = start + 1; l < end; ++l) levels.push_back(l);
    if (int(levels.size()) < size)
      engine::Log::Warn("puzzle levels {}-{} are too few for {} pieces; the levels after {} carry the rest", start, end,
                        size, end);
    for (int l = end + 1; int(levels.size()) < size; ++l) levels.push_back(l);
    return levels;
  }
  // Fewer levels are wanted here than lie between, so an unused one is left to draw and the loop
  // can end.
  while (int(levels.size()) < size) {
    const int l = engine::Random::Range(start + 1, end);
    if (std::find(levels.begin(), levels.end(), l) == levels.end()) levels.push_back(l);
  }
  return levels;
}

void CollectPuzzleProfile::Reset() {
  claimed_.setValue(false);
  _unlockList.datas.clear();
  strPuzzleMatrix_.setValue("");
  puzzleUnlocked_.setValue("");
  rewardId_.setValue(RandomItemId(rewardId_, schedule_ ? schedule_->RewardSetCount() : 0));
  const int id = targetId_;
  _levelsHasPuzzle.datas =
      schedule_ ? DrawPieceLevels(schedule_->StartLevel(id), schedule_->EndLevel(id), Size()) : std::vector<int>{};
  levelsHasPuzzle_.setValue(_levelsHasPuzzle.ToJson());
}

bool CollectPuzzleProfile::UnlockNewPuzzle() {
  const CurrentUser* user = CurrentUser::main();
  return UnlockNewPuzzle(user ? user->level() : 0);
}

bool CollectPuzzleProfile::UnlockNewPuzzle(int playerLevel) {
  bool won = false;
  const auto& levels = _levelsHasPuzzle.datas;
  if (enable_ && !IsUnlockAll() && std::find(levels.begin(), levels.end(), playerLevel) != levels.end()) {
    std::vector<int> missing;
    for (int i = 0; i < Size(); ++i)
      if (!IsUnlockId(i)) missing.push_back(i);
    if (!missing.empty()) {
      // The draw picks an index, not a piece: with 0, 3 and 4 missing, index 1 gives piece 3.
      const int piece = missing[size_t(engine::Random::Range(0, int(missing.size())))];
      newPuzzleUnlockId_.setValue(piece);
      _unlockList.datas.push_back(piece);
      puzzleUnlocked_.setValue(_unlockList.ToJson());
      won = true;
    }
  }
  // Written on every call, so it reflects the latest attempt only.
  hasNewPuzzle = won;
  return won;
}
