#pragma once
// The owner of the global star board and of the fake board: ten invented opponents that stand in
// for the real board while the player is at level 20 or below and not logged in with the social
// network. A self-creating persistent singleton (instance() makes its object, kept across
// scenes); its routines run every board's loading and end with it.
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "online/services/leaderboard/LeaderboardApi.h"

namespace Morvi::Leaderboard {

class LeaderboardManager : public engine::Component {
 public:
  static constexpr const char* kObjectName = "LeaderboardManager";
  // The flag-image service: 64-pixel country flags by code.
  static constexpr const char* kDefaultFlagBase = "https://flags.morvi.invalid";
  static constexpr int kFakeOpponents = 10;

  std::unique_ptr<LeaderboardApi> lbGlobal;
  std::unique_ptr<LeaderboardApi> lbLevel;  // nothing creates it
  std::string cacheStatisticNameLevel;
  RowList ListUserFake;
  std::string flagBaseUrl = kDefaultFlagBase;

  static LeaderboardManager* instance();
  static LeaderboardManager* Existing();
  // The flag base address of the live manager (the default without one).
  static std::string FlagBaseUrl();

  void Awake() override;
  void OnDestroy() override;

  // The player level is at most 20 and the login is not the social one.
  bool isFakeLeaderboard() const;
  void CreateGlobal(const std::string& Statistic);
  void LoadGlobal();
  void CreateLevel(int) {}
  void CreateLeaderboardFake(int Level);
  void ResortLeaderboardFake(int score_user);
  void AddUserToLeaderboardFake(std::shared_ptr<UserLeaderboard> user);
  // Pushes the profile's star total to the global board (social login only).
  void PushStars();

 private:
  void SortFake();
};

}  // namespace Morvi::Leaderboard
