#pragma once
// The star chest: the stars reached in won levels fill it; at `starRequire` stars it can be
// opened for two different boosters and 8 coins. Stars count only from player level 3 on and once
// the unlock table's "StarChest" level is passed. A won level's stars wait in `StarUp` until they
// have flown into the menu's chest button (StarChestButton); each landing moves one star from
// `StarUp` to `Star` in one commit, so a run that ends mid-way neither loses nor counts twice a
// star. The manager is kept for the run: the win popup's Continue marks `levelContinue` in the
// game scene and the menu reads it.
#include "flow/data/ItemData.h"
#include "kit/profile/ProfileData.h"

class BaseScene;

class StarChestManager {
 public:
  enum class State { Lock = 0, Doing = 1, Achieve = 2 };
  static constexpr const char* kTablePath = "StarChest/StarChest";

  int starRequire = 10;
  State state = State::Lock;
  // The player left the win popup with Continue: the next level starts once the stars have
  // landed (chest not full) or the chest popup has closed.
  bool levelContinue = false;

  static StarChestManager& Instance();
  // Forgets the instance (a new run).
  static void Drop();

  bool IsUnlocked() const;
  static bool CanUpStar();
  int Star() const { return star_.Data(); }
  // Stores v (0 at most below 0) while the chest is open for the player, else 0; sets `state`.
  void SetStar(int value);
  int StarUp() const { return starUp_.Data(); }
  void SetStarUp(int value);
  // The win popup's stars: waiting for the fly-in with `fly`, else straight into the chest.
  void OnLevelWon(int stars, bool fly);
  // One star landed: it leaves `StarUp` and joins `Star` in the same commit.
  void LandOneStar();
  // Pays the chest's dealt cards and takes `starRequire` stars out, in one commit; false when the
  // chest is not full or the reward was refused.
  bool Pay(const ItemData& dealt);
  // The chest popup when the chest is full, else the guide.
  void OpenStarChest(BaseScene* scene);
  // The start step once the game data and the profile store are ready: the stored count is
  // written back through SetStar (so `state` is set, and a locked chest empties).
  void Init();
  bool initialised() const { return initialised_; }

 private:
  StarChestManager();
  IntProfileData star_{"com.tazlet.vrome.starchest.star", 0};
  IntProfileData starUp_{"com.tazlet.vrome.starchest.starup", 0};
  bool initialised_ = false;
};
