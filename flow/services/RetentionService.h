#pragma once
// What the game's flow asks of the retention features (daily quests and achievements): loading
// their records once the data tables are read, the quests' clock after every frame, the report of
// a level that has ended, the number of goals the player may claim (the menu's badge) and the
// piggy bank's opening and the rewarded videos watched. The retention layer installs itself here at boot; until it does
// nothing is counted and nothing can be claimed.
#include <vector>

#include "kit/values/ItemID.h"

namespace engine {
class Component;
}

// What the end-of-level popups hand on once they allow banners.
struct LevelEndReport {
  bool won = false;
  int level = 0;                         // the number of the level played
  std::vector<ItemID> achievedItemList;  // contents destroyed, boosters used, mixes made
  std::vector<ItemID> createItemList;    // bombs made by taps
  int stars = 0;                         // a win: stars reached, 0 to 3
  int score = 0;                         // a win: the level's score
  int movesUsed = 0;                     // a win: the moves the player spent
  bool wonOnLastMove = false;            // a win: the goals were met by the level's last move
};

class RetentionService {
 public:
  virtual ~RetentionService() = default;

  // Starts loading the records, one a frame on `host` (at once without one).
  virtual void Load(engine::Component* /*host*/) {}
  // After every frame once the game manager is initialised.
  virtual void OnUpdate(float /*deltaTime*/) {}
  // The end-of-level popup's report; the number of boosters used is counted from the item log.
  virtual void OnLevelEnd(const LevelEndReport& /*report*/) {}
  // Daily quests and achievement tiers reached and not yet claimed.
  virtual int TotalQuestComplete() const { return 0; }
  // The piggy bank was opened (for free or bought).
  virtual void OnPiggyBankOpened() {}
  // A rewarded video was watched to its end.
  virtual void OnRewardedVideo() {}

  // ---- the chests ----
  // The win popup's start: the level's stars (0 to 3) for the star chest, and the highest level
  // passed so far for the level-reward chests.
  virtual void OnLevelWon(int /*stars*/, int /*levelPassed*/) {}
  // The win popup's Continue sends the player to the menu first so that the stars fly into the
  // star chest; the next level starts from there.
  virtual void OnContinueThroughMenu() {}
  // Stars won and not yet flown into the chest; the menu's Play waits while there are any.
  virtual int StarsToCollect() const { return 0; }
  // The level-reward table is read again (start-up, the menu's start).
  virtual void LoadLevelRewards() {}

  // The service in use: the one installed, else the stand-in that counts nothing.
  static RetentionService& Get();
  // Installs `service` (null: the stand-in again).
  static void Use(RetentionService* service);
  static RetentionService* Current();
};
