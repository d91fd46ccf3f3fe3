/*
 * Draws an invented opponent's values, binds them to stored profile entries and turns those
 * entries into a board row.
 */
#include "online/services/leaderboard/UserFakeProfile.h"

#include "engine/Random.h"

namespace Morvi::Leaderboard {

// Level 4 and position 2 give the suffix "4_2", hence the key
// "leaderboard.fakeuser.score.level4_2".
UserFakeProfile::UserFakeProfile(int Level, int position, int minScore, int maxScore) {
  const std::string suffix = std::to_string(Level) + "_" + std::to_string(position);
  // The draws run in the order score, first name, last name, avatar; reordering them changes what
  // a seeded stream gives.
  const int score = FakeBoardRandom::Range(minScore, maxScore);
  ScoreProfile = std::make_unique<IntProfileData>("leaderboard.fakeuser.score.level" + suffix, score);
  const std::string first = arrFirstName[size_t(FakeBoardRandom::Range(0, int(arrFirstName.size())))];
  const std::string last = arrLastName[size_t(FakeBoardRandom::Range(0, int(arrLastName.size())))];
  // An empty last name leaves a trailing space, as in "Lily ".
  NameProfile = std::make_unique<StringProfileData>("leaderboard.fakeuser.name.level" + suffix, first + " " + last);
  const std::string avatar = arrUrl[size_t(FakeBoardRandom::Range(0, int(arrUrl.size())))];
  UrlAvatarProfile = std::make_unique<StringProfileData>("leaderboard.fakeuser.urlAvatar.level" + suffix, avatar);
}

std::shared_ptr<UserLeaderboard> UserFakeProfile::ToUserLeaderboard() const {
  auto row = std::make_shared<UserLeaderboard>();
  row->name = NameProfile->Data();
  row->score = ScoreProfile->Data();
  row->ID = "-1";
  row->urlAvatar = UrlAvatarProfile->Data();
  return row;
}

}  // namespace Morvi::Leaderboard
