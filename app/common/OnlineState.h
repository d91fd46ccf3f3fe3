#pragma once
// The online features as the runner's `state` line shows them, and the script's typing.
#include <nlohmann/json.hpp>
#include <string>

namespace online_state {

// Fills "giftCodeLives" (the lives from gift codes waiting in the inbox), "giftCodeRequests" (the
// redemptions that reached the local backend in this run), "tournament" (the
// tournament record the player is in: name, group, stars and whether joined, or null) and
// "tournamentPrizes" (the prizes the device holds, unclaimed).
void Describe(nlohmann::ordered_json& state);

}  // namespace online_state
