#pragma once
// The online features' popups as the flow and the retention features open them (their classes
// live in online/, the top layer, and derive from these entries).
#include "flow/popups/PopupEntry.h"

inline constexpr char kInboxPopup[] = "Popups/PopupInbox";
using IInboxPopup = PopupEntry<kInboxPopup>;
inline constexpr char kTournamentPopup[] = "Popups/PopupTournament";
using ITournamentPopup = PopupEntry<kTournamentPopup>;
inline constexpr char kLeaderboardPopup[] = "Popups/PopupLeaderboard";
using ILeaderboardPopup = PopupEntry<kLeaderboardPopup>;
inline constexpr char kLoginRewardPopup[] = "Popups/PopupLoginReward";
using ILoginRewardPopup = PopupEntry<kLoginRewardPopup>;
// The login popup's mark that the menu reads and nothing writes.
inline constexpr char kLoginRewardFirstTimeKey[] = "LoginFacebook.firtTime";
