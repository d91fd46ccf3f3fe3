#pragma once
// One row of a leaderboard, shared by reference between a board's list, the popup's list and the
// row views. `position` is the backend's zero-based position (-1 for the player's own row built on
// the device); every view shows it plus one. `success` is raised with the row's player id when
// its user-data read has ended, whether it succeeded or not.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "kit/content/Event.h"
#include "online/services/backend/UserData.h"

namespace Morvi::Leaderboard {

class UserLeaderboard {
 public:
  using Json = nlohmann::ordered_json;

  std::string name;
  int position = 0;
  int score = 0;
  std::string ID;
  std::string urlAvatar;
  std::string urlFlag;
  std::string spriteAvatar;  // the picture shown in the player's own row
  std::string spriteFlag;
  std::shared_ptr<UserData> Data;  // the row player's public backend data; none for a bare row
  bool isHideData = false;
  Event<std::string> success;

  // A row of a backend leaderboard reply: {position, value, playerId, displayName, avatarUrl,
  // locations}. A malformed entry gives a row with only its empty data.
  static std::shared_ptr<UserLeaderboard> FromEntry(const Json& entry);
  // The player's own row as the device knows it (position -1).
  static std::shared_ptr<UserLeaderboard> Me();
  // A row from a player profile (tournament members): no data, position and score 0.
  static std::shared_ptr<UserLeaderboard> FromProfile(const Json& profile);

  // The flag address of an ISO country code: the flag base, "/", the code, "/flat/64.png"; empty
  // for an empty code.
  static std::string FlagUrl(const std::string& code, const char* style = "flat");
  // The rank text every view shows for a position: position + 1, "?" for the own device row.
  static std::string RankText(int position);

 private:
  void TakeProfile(const Json& profile);
};

}  // namespace Morvi::Leaderboard
