/*
 * Pays out one inbox item and takes its stored entry away, by a separate path for each way of
 * storing. A friend's life is first removed by the backend and then granted; a membership day, a
 * prize or a counted life is settled on the device. Life items are refused up front while the
 * lives are full, so their entry stays for a later try. Each path ends in the shared `answer`
 * helper, which tolerates an empty callback.
 */
#include "online/inbox/ItemInbox.h"

#include <memory>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "flow/manager/GameManager.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/InboxProfile.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/UserProfile.h"
#include "kit/time/LifeSystemTask.h"
#include "online/inbox/InboxManager.h"
#include "online/services/backend/PlayfabManager.h"

namespace Morvi::Inbox {

namespace {

// A missing user or life system counts as full, so a claim is refused while the lives cannot be
// read.
bool LivesFull() {
  CurrentUser* user = CurrentUser::main();
  return !user || !user->lifeSystem || user->lifeSystem->IsFull();
}

std::string Location() {
  GameManager* gm = GameManager::instance();
  return (gm ? GameManager::SceneName(gm->CurrentScene) : std::string("MenuScene")) + "_PopupInbox_Btn_Claim";
}

// Grants every pair of the reward at once (no pair waits for a flight).
void GrantAll(const ItemData& reward, const std::string& action) {
  GameManager* gm = GameManager::instance();
  if (!gm) return;
  const std::string location = Location();
  // Stops at the shorter of the two arrays, so an id without an amount is not granted.
  for (size_t i = 0; i < reward.size() && i < reward.ValueItems.size(); ++i)
    gm->SaveItems(ItemID(reward.IDItems[i]), reward.ValueItems[i], action, location, {}, true, ItemID::None);
}

std::optional<int> WholeNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  size_t used = 0;
  try {
    // The whole text has to be used: "7" gives 7, while "7a" leaves a character over and gives
    // nullopt. An out-of-range number throws or fails the int limits and gives the same.
    const long v = std::stol(text, &used, 10);
    if (used != text.size() || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return int(v);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool DayListed(const std::string& day) {
  UserProfile* profile = ProfileManager::userProfile.get();
  if (!profile) return false;
  const std::string list = profile->ArrayVipDailyToInbox();
  size_t start = 0;
  while (start <= list.size()) {
    const size_t comma = list.find(',', start);
    const std::string entry = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // Compares whole entries, so day "1" is not found in "11,12".
    if (entry == day) return true;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return false;
}

}  // namespace

void ItemInbox::Claim(ClaimCallback callback) {
  // Holds its own copy of the callback, so the answers that arrive later do not depend on this
  // item still existing.
  auto answer = [callback](bool ok, const std::string& message) {
    if (callback) callback(ok, message);
  };
  GameManager* gm = GameManager::instance();
  switch (typeItem) {
    case ETypeItemInbox::Life: {
      if (LivesFull()) return answer(false, kLivesFull);
      PlayfabManager* playfab = PlayfabManager::Instance();
      if (!playfab || !gm) return answer(false, kClaimFailed);
      // The backend takes the sender off the own list; the device's copy follows only once it did.
      playfab->ClaimLifeFrom(ID, [answer](bool taken) {
        // The reply can come much later, so the game manager is looked up again and not captured.
        GameManager* g = GameManager::instance();
        if (!taken || !g) return answer(false, kClaimFailed);
        g->SaveItems(
            ItemID::life, 1, "ClaimLife", "MenuScene_PopupInbox_Btn_Claim",
            [answer](bool ok) { answer(ok, ok ? std::string() : std::string(kLivesFull)); }, true, ItemID::None);
      });
      return;
    }
    case ETypeItemInbox::VipReward: {
      UserProfile* profile = ProfileManager::userProfile.get();
      // Only a day still listed pays, once however often it is listed.
      if (!profile || !DayListed(ID)) return answer(false, kClaimFailed);
      {
        // The inner scope puts the removal and the grant into one commit group and closes it
        // before the caller is answered. The removal takes the day off the list, so a second claim
        // of it stops at DayListed.
        engine::PlayerPrefs::CommitGroup group;
        profile->RemoveVipRewardDaily(ID);
        GrantAll(reward, "ClaimVipReward");
      }
      return answer(true, "");
    }
    case ETypeItemInbox::TournamentReward: {
      // The number is needed to remove the prize, so it is read before anything is granted;
      // otherwise an unreadable ID would pay and leave its entry stored.
      const std::optional<int> id = WholeNumber(ID);
      if (!id) {
        engine::Log::Error("the tournament prize \"{}\" has no number: it is not claimed", ID);
        return answer(false, kClaimFailed);
      }
      {
        engine::PlayerPrefs::CommitGroup group;
        GrantAll(reward, "ClaimTournamentReward");
        InboxManager::Instance().RemoveTournamentPrizeById(*id);
      }
      return answer(true, "");
    }
    case ETypeItemInbox::DailyGift:
    case ETypeItemInbox::StarChest:
    case ETypeItemInbox::GiftCode: {
      if (LivesFull()) return answer(false, kLivesFull);
      InboxProfile* inbox = ProfileManager::inboxProfile.get();
      const InboxLifeSource source = typeItem == ETypeItemInbox::DailyGift   ? InboxLifeSource::DailyGift
                                     : typeItem == ETypeItemInbox::StarChest ? InboxLifeSource::StarChest
                                                                             : InboxLifeSource::GiftCode;
      const char* action = typeItem == ETypeItemInbox::DailyGift   ? "ClaimLifeDailyGift"
                           : typeItem == ETypeItemInbox::StarChest ? "ClaimLifeStarChest"
                                                                   : "ClaimLifeGiftCode";
      if (!inbox || !gm) return answer(false, kClaimFailed);
      engine::PlayerPrefs::CommitGroup group;
      // The life is taken from the counter before it is granted. The counter decides, not the
      // item: if it has run out, the claim fails and nothing is granted.
      if (!inbox->TakeLife(source)) return answer(false, kClaimFailed);
      gm->SaveItems(
          ItemID::life, 1, action, Location(),
          [answer, source](bool ok) {
            // A refused life goes back to its counter.
            if (!ok)
              if (InboxProfile* p = ProfileManager::inboxProfile.get()) p->AddLives(source, 1);
            answer(ok, ok ? std::string() : std::string(kLivesFull));
          },
          true, ItemID::None);
      return;
    }
  }
  // Reached only when `typeItem` holds a value outside the enum, since every case above returns.
  answer(false, kClaimFailed);
}

}  // namespace Morvi::Inbox
