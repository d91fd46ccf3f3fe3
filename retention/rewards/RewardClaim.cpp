/*
 * Splits paying a reward from showing it. Credit writes the entries and the caller's mark inside
 * one preference commit group, and Show opens the claim popup on a copy of the items. Show does
 * not check that anything was paid, so it has to follow a Credit that returned true. Credit and
 * LivesWaiting pick the inbox counter through the same mapping, so the lives read are those of the
 * feature that was paid.
 */
#include "retention/rewards/RewardClaim.h"

#include "economy/items/PopupVideoX2.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "flow/manager/GameManager.h"
#include "flow/scenes/BaseScene.h"
#include "flow/services/InboxService.h"
#include "kit/profile/InboxProfile.h"
#include "kit/profile/ProfileManager.h"

namespace {
InboxLifeSource Source(RewardClaim::LivesTo to) {
  return to == RewardClaim::LivesTo::Chest ? InboxLifeSource::StarChest : InboxLifeSource::DailyGift;
}
}  // namespace

int RewardClaim::LivesWaiting(LivesTo to) {
  const InboxProfile* inbox = ProfileManager::inboxProfile.get();
  return inbox ? inbox->Lives(Source(to)) : 0;
}

bool RewardClaim::Credit(const std::function<void()>& mark) const {
  GameManager* gm = GameManager::instance();
  if (!gm) {
    engine::Log::Error("Save data failed: no game manager for the {} reward", location);
    return false;
  }
  const std::string where = GameManager::SceneName(gm->CurrentScene) + location;
  bool ok = true;
  bool livesAdded = false;
  {
    // This inner scope must end before the result is reported below, so that the inbox service
    // hears of new lives only after the commit.
    engine::PlayerPrefs::CommitGroup group;
    // The first refused entry ends the loop, and the mark is then skipped.
    for (size_t i = 0; i < items.size() && ok; ++i) {
      const ItemID id = ItemID(items.IDItems[i]);
      const int amount = items.ValueItems[i];
      if (id == ItemID::life) {
        // The inbox's ciphered counter of the feature; the inbox lists one entry a life.
        InboxProfile* inbox = ProfileManager::inboxProfile.get();
        if (!inbox) {
          ok = false;
          continue;
        }
        inbox->AddLives(Source(livesTo), amount);
        livesAdded = livesAdded || amount > 0;
        continue;
      }
      // A zero amount needs no grant and does not count as a refusal.
      if (amount == 0) continue;
      Grant grant;
      grant.item = id;
      grant.amount = amount;
      grant.reason = action;
      grant.source = where;
      GrantShow show;
      show.flights = false;
      ok = gm->Credit(grant, show);
    }
    if (ok && mark) mark();
    // The group's end writes all of it to the file at once.
    engine::PlayerPrefs::Save();
  }
  if (!ok) engine::Log::Error("Save data failed: the {} reward was refused", location);
  if (ok && livesAdded) InboxService::Get().LivesAdded(Source(livesTo));
  return ok;
}

bool RewardClaim::Show(BaseScene* scene, std::vector<engine::Vector3> origins, std::function<void()> onClosed) const {
  // The callback works on copies, so it does not depend on this claim, which in PopupSpin is a
  // local variable.
  ItemData shown = items;
  const std::string loc = location, act = action;
  const bool opened = scene && scene->OpenPopup<PopupVideoX2>(
                                   [shown, loc, act, origins, onClosed](PopupVideoX2* x2) {
                                     x2->SetCredited(true);
                                     x2->OnShow(shown, true);
                                     x2->OnSetEvetFirebase(loc, act);
                                     x2->OnSetFxOrigin(origins);
                                     if (onClosed) x2->onClose.Add(onClosed);
                                   },
                                   true);
  // onClosed has to run on this path too: PopupSpin refuses further spins until it does.
  if (!opened && onClosed) onClosed();
  return opened;
}
