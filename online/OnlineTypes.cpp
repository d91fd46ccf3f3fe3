#include "online/OnlineTypes.h"

#include "engine/Templates.h"
#include "online/leaderboard/PopupLeaderboard.h"
#include "online/leaderboard/UserLeaderboardUI.h"

void RegisterOnlineTypes() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<Morvi::Leaderboard::PopupLeaderboard>("PopupLeaderboard");
  ComponentRegistry::Register<Morvi::Leaderboard::UserLeaderboardUI>("UserLeaderboardUI");
}
