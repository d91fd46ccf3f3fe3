#pragma once
// The online and social features' popups as the flow opens them (their classes live in
// `online/` and `retention/`).
inline constexpr char kLeaderboardPopup[] = "Popups/PopupLeaderboard";
inline constexpr char kLoginRewardPopup[] = "Popups/PopupLoginReward";
// The login popup's mark that the menu reads and nothing writes.
inline constexpr char kLoginRewardFirstTimeKey[] = "LoginFacebook.firtTime";
