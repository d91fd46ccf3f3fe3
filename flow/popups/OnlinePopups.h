#pragma once
// The online features' popups as the flow and the retention features open them (their classes
// live in online/, the top layer, and derive from these entries).
#include "flow/popups/PopupEntry.h"

inline constexpr char kInboxPopup[] = "Popups/PopupInbox";
using IInboxPopup = PopupEntry<kInboxPopup>;
inline constexpr char kTournamentPopup[] = "Popups/PopupTournament";
using ITournamentPopup = PopupEntry<kTournamentPopup>;
