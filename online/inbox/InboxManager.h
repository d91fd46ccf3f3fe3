#pragma once
// The inbox: the rewards waiting for the player, kept in memory and rebuilt kind by kind from
// where each kind is stored: the lives friends sent (the own backend data), the membership's
// daily rewards (the user profile's list of days), tournament prizes (the device copy in the
// inbox's profile), and lives won from the daily gift, a chest or a gift code (the inbox's
// counters). A rebuild replaces the items of its kind (their ticks start set again) and raises
// OnListItemChanged; so does every claimed item leaving the list.
//
// It is the flow's InboxService: the reward popup, the splash screen, the membership and the
// menu's badge reach it through that seam. The gift codes and the tournaments hand their lives
// and prizes over with AddGiftCodeLives and SaveTournamentPrizes.
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "flow/data/ItemData.h"
#include "flow/services/InboxService.h"
#include "kit/content/Event.h"
#include "online/inbox/ItemInbox.h"

// One tournament prize of the device copy.
struct TournamentPrize {
  int id = 0;
  std::string tournamentName;
  ItemData itemData;
};

class InboxManager : public InboxService {
 public:
  using ItemPtr = std::shared_ptr<Morvi::Inbox::ItemInbox>;

  // The single manager of the run, made on first use.
  static InboxManager& Instance();
  // Installs the manager as the flow's InboxService (made only when first asked) and listens to
  // the own-data reads; at boot.
  static void Install();
  // Forgets the manager (a test's new run).
  static void Reset();

  std::vector<ItemPtr> ListItemInbox;
  Event<> OnListItemChanged;

  // ---- rebuilds, one kind each ----
  // Routines wait for the language tables; the game manager runs them (RunOnHost).
  engine::Routine AddLifeSenderToInbox();
  engine::Routine AddVipRewardToInbox();
  engine::Routine AddTournamentReward();
  engine::Routine UpdateDailyGiftLifeToInbox();
  void UpdateStarChestLifeToInbox();
  void UpdateGiftCodeLifeToInbox();
  // Starts a rebuild on the game manager, so that it outlives scenes and popups.
  static void RunOnHost(engine::Routine routine);

  // The number of items; also reports how many are lives ("unusedLife").
  int TotalMessageInbox() override;
  void OnResetDaily() override {}

  // ---- what other features hand over ----
  // Lives of a gift code: the counter grows, the gift-code items are listed again.
  void AddGiftCodeLives(int count);
  // The device copy of the tournament prizes, replaced whole; their items are listed again.
  void SaveTournamentPrizes(const std::vector<TournamentPrize>& prizes);
  std::vector<TournamentPrize> LocalTournamentPrizes() const;
  // Drops the prizes of that id from the device copy and lists the prizes again.
  void RemoveTournamentPrizeById(int id);

  // ---- InboxService ----
  void LivesAdded(InboxLifeSource source) override;
  void VipRewardsAdded() override;
  int AddChangedListener(std::function<void()> listener) override { return OnListItemChanged.Add(std::move(listener)); }
  void RemoveChangedListener(int id) override { OnListItemChanged.Remove(id); }

  // The calendar date as yyyymmdd, how the membership's daily add is keyed.
  static int DateKey(int year, int month, int day) { return year * 10000 + month * 100 + day; }

 private:
  InboxManager();
  void Replace(Morvi::Inbox::ETypeItemInbox kind, std::vector<ItemPtr> items);
  std::vector<ItemPtr> CounterItems(Morvi::Inbox::ETypeItemInbox kind, InboxLifeSource source) const;
};
