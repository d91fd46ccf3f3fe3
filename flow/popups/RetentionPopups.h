#pragma once
// The retention features' popups as the menu opens them (their classes live in retention/,
// above the flow, and derive from these entries), and the stage keys of the quests'
// explanations the menu starts.
#include "flow/popups/PopupEntry.h"

inline constexpr char kChallengePopup[] = "Popups/PopupChallenge";
inline constexpr char kCollectPuzzlePopup[] = "Popups/PopupCollectPuzzle";
inline constexpr char kAchievementPopup[] = "Popups/PopupAchievement";
inline constexpr char kHotStreakPopup[] = "Popups/PopupHotStreak";
inline constexpr char kSpinPopup[] = "Popups/PopupSpin";
inline constexpr char kDailyGiftPopup[] = "Popups/PopupDailyGift";
inline constexpr char kTutorialDailyQuest[] = "tutorial.dailyquest";
inline constexpr char kTutorialAchievement[] = "tutorial.achievement";

using IChallengePopup = PopupEntry<kChallengePopup>;
using ICollectPuzzlePopup = PopupEntry<kCollectPuzzlePopup>;
using IAchievementPopup = PopupEntry<kAchievementPopup>;
using IHotStreakPopup = PopupEntry<kHotStreakPopup>;
using ISpinPopup = PopupEntry<kSpinPopup>;
using IDailyGiftPopup = PopupEntry<kDailyGiftPopup>;
