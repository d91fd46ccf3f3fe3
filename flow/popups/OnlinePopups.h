#pragma once
// The online features' popups as the flow opens them (their classes live in `online/`).
inline constexpr char kLeaderboardPopup[] = "Popups/PopupLeaderboard";
