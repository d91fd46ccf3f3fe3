#pragma once
// The game's tuning constants: timers, caps, prices and level thresholds (times in seconds unless
// the name says otherwise). The variables have start values; only ShopOpen and
// GameRunFromSplashScreen change while the game runs.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/values/EnumText.h"

// The page the coin shop opens on.
enum class EShopOpen : int { Default = 0, Coin = 1 };

template <>
struct engine::EnumNames<EShopOpen> {
  static constexpr bool defined = true;
  static constexpr std::pair<std::string_view, EShopOpen> names[] = {{"Default", EShopOpen::Default},
                                                                     {"Coin", EShopOpen::Coin}};
};

class GameConfig {
 public:
  // ---- variables ----
  static inline int TimeHotStreak = 43200;                  // one win-streak period (12 hours)
  static inline int TimeResetHotStreak = 43200;             // until the win streak resets
  static inline std::vector<int> HotStreakLevels{1, 3, 6};  // wins reaching streak levels 1, 2, 3
  static inline std::vector<int> levelsShowRating{21, 41};  // player levels that offer the rating popup
  // Coin price of extra moves by the level's out-of-moves counter; the last entry caps it.
  static inline std::vector<int> CoinAddMove{10, 20, 40, 80};
  static inline EShopOpen ShopOpen = EShopOpen::Default;
  static inline bool GameRunFromSplashScreen = false;
  static inline bool skipPicStory = true;
  static inline int StarterPackTimeLeft = 259200;  // free-gift starter pack offer (3 days)
  static inline int SpinMax = 2;                   // lucky spins before the cool-down
  static inline int SpinCoolDown = 600;

  // ---- constants ----
  static constexpr int LevelDisableFakeLeaderboard = 20;
  static constexpr int NumberReward = 5;
  static constexpr int TimeResetReward = 8;
  static constexpr int defaultFragmentSortingOrder = 10;
  static constexpr int dragFragmentSortingOrder = 11;
  static constexpr int maxVromeSize = 9;
  static constexpr float tazletZoomOut = 7.5f;
  static constexpr float tazletZoomIn = 5.0f;
  static constexpr float tazletDragSize = 8.2f;
  static constexpr int minTazletSize = 2;
  static constexpr int maxTazletSize = 9;
  static constexpr int maxCreatedFragmentFrom = 2;
  static constexpr int maxCreatedFragmentTo = 80;
  static constexpr int maxFragmentOnScreen = 5;
  static constexpr int MaxAchievement = 12;
  static constexpr int MaxDailyQuest = 11;
  static constexpr int TimeResetDailyQuest = 21600;  // 6 hours
  static constexpr int TimeLife = 30;                // minutes for one life to refill
  static constexpr int ActiveHotStreakByLiveTime = 600;
  static constexpr int ActiveHotStreakByLoseCount = 3;
  static constexpr int ActiveHotStreakByWinCount = 2;
  static constexpr int StarterPackLifeTime = 432000;  // 5 days
  static constexpr int MAX_SEND_LIFE_DAILY = 5;
  static constexpr int MAX_RECEIVE_LIFE_DAILY = 5;
  static constexpr int Gold_Login_Reward = 25;
  static constexpr int PiggyBaseValue = 200;
  static constexpr int PiggyExtendedValue = 50;
  static constexpr int PiggyMaxLevelExtended = 3;
  static constexpr int BaseLevelGetFreePiggy = 100;
  static constexpr int Gold_Refill_Life = 10;
  // The game's social-network page; a setting of the deployment.
  static constexpr std::string_view UrlFanPage = "https://morvi.example.org/fanpage";
  static constexpr float Tap_To_Skip_Value = 3.0f;
  static constexpr float Default_Time_Scale = 1.0f;
  static constexpr float TimeBreakLoadBundle = 30.0f;
  static constexpr int StartTazletImageTo = 100;
  static constexpr int TazletMainBundleLenght = 50;
  static constexpr int LocalEventTime = 259200;               // 3 days
  static constexpr int TimeReturnLocalEventWhenLose = 43200;  // 12 hours
  static constexpr int TimeReturnLocalEventWhenWin = 86400;   // 1 day
  static constexpr int LocalEventVromeLenght = 10;
  static constexpr int LocalEventTazletLenght = 10;
  static constexpr int SaveTazletCoin = 20;
  static constexpr int CompletedLevelToUpStarChest = 2;
};
