/*
 * Writes the online part of the state object from the inbox profile, the backend in use and the
 * tournament manager. A missing source shows as 0, null or an empty array, except for the request
 * count, which depends on the kind of backend.
 */
#include "app/common/OnlineState.h"

#include <algorithm>

#include "engine/PlayerPrefs.h"
#include "engine/services/backend/LocalGameBackend.h"
#include "kit/profile/InboxProfile.h"
#include "kit/profile/ProfileManager.h"
#include "online/giftcode/ReceiveGiftCodeManager.h"
#include "online/tournament/TournamentManager.h"

namespace online_state {

void Describe(nlohmann::ordered_json& state) {
  const InboxProfile* inbox = ProfileManager::inboxProfile.get();
  state["giftCodeLives"] = inbox ? inbox->Lives(InboxLifeSource::GiftCode) : 0;
  // The count comes from the local backend's own list of handled calls. With another backend the
  // cast gives null and the key is left out, not set to 0.
  if (auto* local = dynamic_cast<engine::services::LocalGameBackend*>(&engine::services::GameBackend::Get())) {
    const auto& handled = local->Handled();
    state["giftCodeRequests"] = std::count(handled.begin(), handled.end(), std::string("RedeemGiftCode"));
  }
  const TournamentManager& t = TournamentManager::instance();
  if (t.hasTournament) {
    state["tournament"] = {{"name", t.tournamentData.name},
                           {"group", t.tournamentData.group},
                           {"star", t.tournamentData.star},
                           {"isJoin", t.isJoin},
                           {"ranking", t.tournamentLeaderBoard.size()}};
  } else {
    state["tournament"] = nullptr;
  }
  // Starts as an array so that no prize prints as [] and not as null.
  nlohmann::ordered_json prizes = nlohmann::ordered_json::array();
  if (auto local = t.GetLocalTournamentReward())
    for (const auto& r : local->rewards)
      prizes.push_back(
          {{"id", r.id}, {"name", r.tournamentName}, {"items", r.itemData.IDItems}, {"values", r.itemData.ValueItems}});
  state["tournamentPrizes"] = prizes;
}

}  // namespace online_state
