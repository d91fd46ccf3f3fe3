#pragma once
// The puzzle collection's state: whether the feature is open for the player, the picture being
// collected, its collected pieces, the levels that carry a piece, the reward set and the stored
// cut of the picture (ciphered profile values under "collect.puzzle."). A picture starts when
// the menu is created at its start level; each won level that carries a piece gives one random
// missing piece; when every piece is in, the player claims the reward set.
//
// The pictures themselves (their levels, the piece count, the reward sets) are the retention
// features' read-only data, reached through the PuzzleSchedule they install; without one no
// picture starts and no piece is won.
#include <string>
#include <vector>

#include "kit/profile/ProfileData.h"

// What the collection needs of the puzzle data.
class PuzzleSchedule {
 public:
  virtual ~PuzzleSchedule() = default;
  // Pieces per picture (cols x rows).
  virtual int Size() const = 0;
  // The number of pictures; their start and end levels (id outside the list: picture 0's).
  virtual int LevelCount() const = 0;
  virtual int StartLevel(int id) const = 0;
  virtual int EndLevel(int id) const = 0;
  // The number of reward sets.
  virtual int RewardSetCount() const = 0;
};

// A list of integers stored as {"datas":[...]}.
struct PuzzleListInt {
  std::vector<int> datas;
  std::string ToJson() const;
  // An empty list for an empty text; for a text that does not read, too, with a log line.
  static PuzzleListInt FromJson(const std::string& text);
};

class CollectPuzzleProfile {
 public:
  CollectPuzzleProfile();

  static void UseSchedule(const PuzzleSchedule* schedule);
  static const PuzzleSchedule* Schedule();

  bool Unlock() const { return unlock_; }
  bool Enable() const { return enable_; }
  // Stored only while the feature is unlocked; true also starts the picture (Reset).
  void SetEnable(bool value);
  bool Claimed() const { return claimed_; }
  void SetClaimed(bool value) { claimed_.setValue(value); }
  int TargetId() const { return targetId_; }
  // The piece won by the last win and not yet shown; -1 for none, and whenever Enable is not set.
  int NewPuzzleUnlockId() const { return enable_ ? int(newPuzzleUnlockId_) : -1; }
  void SetNewPuzzleUnlockId(int id) { newPuzzleUnlockId_.setValue(id); }
  int RewardId() const { return rewardId_; }
  // The current picture's edge matrix as JSON; empty until the popup first cuts the picture.
  std::string StrPuzzleMatrix() const { return strPuzzleMatrix_; }
  void SetStrPuzzleMatrix(const std::string& json) { strPuzzleMatrix_.setValue(json); }

  int Size() const;
  // Every piece of the running picture is collected.
  bool IsUnlockAll() const;
  bool IsUnlockId(int id) const;
  const std::vector<int>& UnlockedPieces() const { return _unlockList.datas; }
  const std::vector<int>& LevelsHasPuzzle() const { return _levelsHasPuzzle.datas; }

  // The menu's check when it is created: the remote switch, the feature's unlock level and the
  // player level decide whether the feature opens and whether a picture starts now.
  void CheckCollectPuzzle(bool remoteEnabled, int unlockLevel, int playerLevel);
  // At a win, before the win is recorded (the player level is still the level played): one
  // random missing piece when the level carries one. Sets hasNewPuzzle to the result.
  bool UnlockNewPuzzle();
  bool UnlockNewPuzzle(int playerLevel);
  bool hasNewPuzzle = false;

  // Starts the current picture: nothing collected, no cut, a new reward set, the piece levels.
  void Reset();
  // A reward set other than `oldId` (any on the first picture, 0 with a single set).
  static int RandomItemId(int oldId, int count);
  // The levels of [start, end] that carry a piece: the start, the end and random ones between
  // until `size` levels. A span too short for `size` carries a piece on each of its levels and on
  // the levels right after its end, so that every piece can still be won.
  static std::vector<int> DrawPieceLevels(int start, int end, int size);

 private:
  BoolProfileData unlock_{"collect.puzzle.profile.unlock", false};
  BoolProfileData enable_{"collect.puzzle.profile.enable", false};
  BoolProfileData claimed_{"collect.puzzle.profile.claimed", false};
  IntProfileData targetId_{"collect.puzzle.textureid", 0};
  IntProfileData newPuzzleUnlockId_{"collect.puzzle.newpuzzleunlockid", -1};
  IntProfileData rewardId_{"collect.puzzle.rewardid", -1};
  StringProfileData strPuzzleMatrix_{"collect.puzzle.strmatrix", ""};
  StringProfileData puzzleUnlocked_{"collect.puzzle.puzzleunlocked", ""};
  StringProfileData levelsHasPuzzle_{"collect.puzzle.levelshaspuzzle", ""};

  PuzzleListInt _unlockList, _levelsHasPuzzle;
};
