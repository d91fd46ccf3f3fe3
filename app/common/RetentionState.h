#pragma once
// The retention features as the runner's `state` line shows them.
#include <nlohmann/json.hpp>

namespace retention_state {

// Fills "quests" (the three daily-quest slots, EASY to HARD: record, kind, item counted, progress,
// requirement and state; empty until the records are loaded), "questsReset" (the countdown to the
// next reset, "" before it runs), "questSwap" (the one swap is still free), "achievements" (the
// achievement tiers reached and not yet claimed) and "banner" (the banner that shows: its kind
// and texts, or null) and "puzzle" (the puzzle collection's state, or null before the profile
// store opens).
void Describe(nlohmann::ordered_json& state);

}  // namespace retention_state
