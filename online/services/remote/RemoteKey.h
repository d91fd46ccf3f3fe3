/*
 * Ties each remote setting's text name to a compiled-in default through one table.
 * FirebaseRemoteManager walks that table twice over: BuildDefaults collects the registered rows
 * for the client, and Get looks up the default for a single key. A new setting needs a key, a
 * value and a row, with the array size raised to match. Without a row, Get would read it with
 * default 0.
 */
#pragma once
// The names of the remote settings (RemoteKey) and their built-in defaults (RemoteValue); members
// of the same role carry the same name.
#include <array>
#include <cstdint>

// The strings are what the client is asked for, so editing one makes the game read a different
// setting; a member can be renamed freely as long as its uses follow.
struct RemoteKey {
  static constexpr const char* LevelShowInter = "level_show_inter";
  static constexpr const char* ShowInter = "show_inter";
  static constexpr const char* LimitedFragment = "limited_fragment";
  static constexpr const char* LimittedFragmentCols = "col_fragment";
  static constexpr const char* LimittedFragmentRows = "row_fragment";
  static constexpr const char* UserNotSpend = "user_not_spend";
  static constexpr const char* LevelShowStarterPack = "count_level_show_starterpack";
  static constexpr const char* StopEventLocal = "stop_event_local";
  static constexpr const char* ShowStarterPack = "show_starter_pack";
  static constexpr const char* ShowCollectStarChest = "show_collect_starchest";
  static constexpr const char* SpamClick = "spam_click_candies";
  static constexpr const char* EnableStartMenu = "enable_start_menu";
  static constexpr const char* EnableLevelZumbrel = "enable_zumbrel";
  // This is the key behind isEnableZumbrel.
  static constexpr const char* UseNewGameDesign = "use_new_game_design";
  static constexpr const char* EnableCollectPuzzle = "enable_collect_puzzle";
  static constexpr const char* ContinueWinLevel = "continue_win_level";
  static constexpr const char* ContinueWinMinusMoves = "continue_win_moves";
  static constexpr const char* ContinueLoseLevel = "continue_lose_level";
  static constexpr const char* ContinueLosePlusMoves = "continue_lose_moves";
};

// The values are plain ints: BuildDefaults turns them into text for the client, and Get widens
// them to 64 bits. A change here also shows in every Get made before the services are up.
struct RemoteValue {
  static constexpr int LevelShowInter = 1;
  static constexpr int ShowInter = 0;
  static constexpr int LimitedFragment = 0;
  // The two fragment sizes begin with a small letter here but with a capital in RemoteKey.
  static constexpr int limittedFragmentCols = 6;
  static constexpr int limittedFragmentRows = 5;
  static constexpr int UserNotSpend = 0;
  static constexpr int LevelShowStarterPack = 3;
  static constexpr int StopEventLocal = 0;
  static constexpr int ShowStarterPack = 0;
  static constexpr int ShowCollectStarChest = 1;
  static constexpr int SpamClick = 0;
  // isEnableStartLevel tests for 0, so this default leaves it false.
  static constexpr int EnableStartMenu = 1;
  static constexpr int EnableLevelZumbrel = 0;
  static constexpr int UseNewGameDesign = 1;
  static constexpr int EnableCollectPuzzle = 1;
  static constexpr int ContinueWinLevel = 5;
  static constexpr int ContinueWinMinusMoves = 5;
  static constexpr int ContinueLoseLevel = 3;
  static constexpr int ContinueLosePlusMoves = 5;
};

// The whole key table in order: key, default, and whether the key is among the defaults handed
// to the client.
struct RemoteSetting {
  const char* key;
  int defaultValue;
  // False keeps the row out of the client's defaults only; Get still uses its defaultValue.
  bool registered;
};

// The size must equal the number of rows. One row too many does not compile, but one too few
// leaves a zeroed row with a null key, from which Get would build a std::string, which is
// undefined behaviour.
inline constexpr std::array<RemoteSetting, 19> kRemoteSettings{{
    {RemoteKey::LevelShowInter, RemoteValue::LevelShowInter, true},
    {RemoteKey::ShowInter, RemoteValue::ShowInter, true},
    {RemoteKey::LimitedFragment, RemoteValue::LimitedFragment, true},
    {RemoteKey::LimittedFragmentCols, RemoteValue::limittedFragmentCols, true},
    {RemoteKey::LimittedFragmentRows, RemoteValue::limittedFragmentRows, true},
    {RemoteKey::UserNotSpend, RemoteValue::UserNotSpend, true},
    {RemoteKey::LevelShowStarterPack, RemoteValue::LevelShowStarterPack, true},
    {RemoteKey::StopEventLocal, RemoteValue::StopEventLocal, true},
    {RemoteKey::ShowStarterPack, RemoteValue::ShowStarterPack, true},
    {RemoteKey::ShowCollectStarChest, RemoteValue::ShowCollectStarChest, true},
    {RemoteKey::SpamClick, RemoteValue::SpamClick, true},
    {RemoteKey::EnableStartMenu, RemoteValue::EnableStartMenu, true},
    {RemoteKey::EnableLevelZumbrel, RemoteValue::EnableLevelZumbrel, false},
    // Registered too, so that a fetch without them changes nothing in the middle of a run.
    {RemoteKey::UseNewGameDesign, RemoteValue::UseNewGameDesign, true},
    {RemoteKey::EnableCollectPuzzle, RemoteValue::EnableCollectPuzzle, true},
    {RemoteKey::ContinueWinLevel, RemoteValue::ContinueWinLevel, true},
    {RemoteKey::ContinueWinMinusMoves, RemoteValue::ContinueWinMinusMoves, true},
    {RemoteKey::ContinueLoseLevel, RemoteValue::ContinueLoseLevel, true},
    {RemoteKey::ContinueLosePlusMoves, RemoteValue::ContinueLosePlusMoves, true},
}};
