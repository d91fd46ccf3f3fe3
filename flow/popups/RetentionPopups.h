#pragma once
// The retention features' popups as the menu opens them (their classes live in retention/,
// above the flow), and the stage keys of the quests' explanations the menu starts.
inline constexpr char kChallengePopup[] = "Popups/PopupChallenge";
inline constexpr char kCollectPuzzlePopup[] = "Popups/PopupCollectPuzzle";
inline constexpr char kAchievementPopup[] = "Popups/PopupAchievement";
inline constexpr char kTutorialDailyQuest[] = "tutorial.dailyquest";
inline constexpr char kTutorialAchievement[] = "tutorial.achievement";
