#pragma once
// One invented opponent of the fake board: name, score and avatar kept in the ciphered profile
// store per player level (L = level - 1) and slot (P = 0..9), so that the same opponents come
// back on every rebuild at that level.
#include <array>
#include <memory>
#include <string>

#include "engine/Random.h"
#include "kit/profile/ProfileData.h"
#include "online/services/leaderboard/UserLeaderboard.h"

namespace Morvi::Leaderboard {

// The invented opponents draw from a stream of their own, so that building the fake board never
// moves the play's or the decoration's draws (seeded runs stay as they were).
struct FakeBoardStreamTag;
using FakeBoardRandom = engine::RandomStream<FakeBoardStreamTag>;

class UserFakeProfile {
 public:
  static constexpr std::array<const char*, 11> arrFirstName{"Aaron",  "Abdul",  "Lily", "Trace",  "Alissa", "Moshe",
                                                            "Jovani", "Antone", "Kobe", "Arthur", "Asa"};
  static constexpr std::array<const char*, 11> arrLastName{"Wilder",  "",     "Wills", "", "Schmitz", "Snow",
                                                           "Marrero", "Soto", "",      "", ""};
  static constexpr std::array<const char*, 3> arrUrl{"Avatar0", "Avatar1", "Avatar2"};

  // `Level` is the player level minus one; the defaults are drawn at every construction, also
  // when a stored value wins.
  UserFakeProfile(int Level, int position, int minScore, int maxScore);

  std::shared_ptr<UserLeaderboard> ToUserLeaderboard() const;

  std::unique_ptr<IntProfileData> ScoreProfile;
  std::unique_ptr<StringProfileData> NameProfile;
  std::unique_ptr<StringProfileData> UrlAvatarProfile;
  std::string ID = "-1";
};

}  // namespace Morvi::Leaderboard
