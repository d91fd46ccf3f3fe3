/*
 * Switches the animator off at start; a panel without one reports it as off.
 */
#include "online/services/leaderboard/LeaderboardLevel.h"

namespace Morvi::Leaderboard {

void LeaderboardLevel::Start() {
  if (anim.IsPresent()) anim->SetEnabled(false);
}

bool LeaderboardLevel::AnimOn() const { return anim.IsPresent() && anim->enabled(); }

}  // namespace Morvi::Leaderboard
