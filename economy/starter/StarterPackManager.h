#pragma once
// Which starter-pack offer runs. The three packs (ids 0, 1, 2) are offered one at a time, each
// for three days, in an order the remote setting "show_starter_pack" chooses (1: 1, 0, 2;
// 2: 2, 0, 1; anything else 0, 1, 2), from the moment the player reaches the unlock level of
// "StarterPack". A bought or ended pack is never offered again.
//
// One manager for the run (Instance); it starts when the menu starts (OnInit) and only the
// running offer's countdown advances, once a frame (Update, run by StarterPackClock).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "economy/starter/StarterPack1Schedule.h"
#include "economy/store/PurchaseCredit.h"
#include "flow/data/ItemData.h"

class StarterPackManager {
 public:
  static StarterPackManager& Instance();
  // Forgets the run's manager (a new run, or a test's restart).
  static void Reset();

  std::array<std::unique_ptr<StarterPack1Schedule>, 3> starter_packs;
  const std::vector<int> packs0{0, 1, 2}, packs1{1, 0, 2}, packs2{2, 0, 1};
  std::vector<int> packs{0, 1, 2};
  bool isInit = false;

  void OnInit();
  // Starts or resumes the next offer.
  void OnActive();
  // The running offer's countdown; none when no offer runs.
  StarterPack1Schedule* GetStarterPack();
  void Update();

  // Not bought, on offer, not ended, and the developer's unlock-all switch off.
  static bool isReadyToShow(int id);
  // Whether any of the three packs is ready to show.
  static bool AnyReadyToShow();

  // What buying a pack credits: its items ("OnPurchaseSuccessed", location + "PopupStarterPack",
  // no fly-in) and `grant` with the pack id.
  static PurchaseCredit CreditOf(int id, const std::string& location, const std::string& grant);
  // A pack that was never bought can be bought.
  static bool CanBuy(int id);
  // A bought offer: marked bought, the next offer starts after packs 0 and 1, the game manager's
  // OnPurchaseStarterPack is raised. False for an unknown pack.
  bool MarkPurchased(int id);
  // The free-gift card's sale of a pack ("sale.pack.bought" + id).
  static bool CardBought(int id);
  static void SetCardBought(int id);

 private:
  static inline std::unique_ptr<StarterPackManager> instance_;
};
