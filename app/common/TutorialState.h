#pragma once
// What the level's tutorial shows, as the runner's `state` line and its bot taps read it.
#include <nlohmann/json.hpp>

class Slot;

namespace tutorial_state {

// Fills "moves" (the moves left of the level that plays, or null), "tutorial" (the name of the script step that shows,
// or null), "bubble" (the text of the script's speech bubble while it shows, or null) and "spotlight" (while the
// spotlight waits for the player: its kind and the lifted slots; else null).
void Describe(nlohmann::ordered_json& state);
// The tutorial lets no tap through now (its transparent block is up).
bool HoldsTaps();
// A tap on the slot reaches it (the slot may be tapped and the spotlight's block does not stand
// in front of it).
bool TakesTap(const Slot* slot);
// The first slot the spotlight lifts while it waits for a tap on the board, or none.
Slot* SpotlitSlot();

}  // namespace tutorial_state
