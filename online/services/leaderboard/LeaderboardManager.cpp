/*
 * Keeps one leaderboard manager alive across scenes and feeds two boards: the backend star board
 * and a locally made-up one. The star board is a LeaderboardApi created on first use by LoadGlobal
 * or PushStars, with this component running its coroutines. The made-up board lives in
 * ListUserFake: CreateLeaderboardFake fills it, the other two methods adjust it, and SortFake
 * restores order and positions after a change.
 */
#include "online/services/leaderboard/LeaderboardManager.h"

#include <algorithm>

#include "kit/GameConfig.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/UserProfile.h"
#include "engine/Random.h"
#include "online/services/backend/LoginHost.h"
#include "online/services/backend/PlayfabManager.h"
#include "online/services/leaderboard/UserFakeProfile.h"

namespace Morvi::Leaderboard {

namespace {
engine::Ref<LeaderboardManager>& Live() {
  static engine::Ref<LeaderboardManager> live;
  return live;
}
}  // namespace

LeaderboardManager* LeaderboardManager::Existing() {
  LeaderboardManager* live = Live().get();
  return live && !live->IsDestroyed() ? live : nullptr;
}

LeaderboardManager* LeaderboardManager::instance() {
  // Existing ignores a destroyed manager, so a fresh one is made in its place.
  if (LeaderboardManager* live = Existing()) return live;
  engine::GameObject* go = engine::GameObject::Create(kObjectName);
  engine::GameObject::DontDestroyOnLoad(go);
  auto* made = go->AddComponent<LeaderboardManager>();
  Live() = made;
  return made;
}

// Reads the address without creating a manager, falling back to the default.
std::string LeaderboardManager::FlagBaseUrl() {
  LeaderboardManager* m = Existing();
  return m ? m->flagBaseUrl : kDefaultFlagBase;
}

void LeaderboardManager::Awake() {
  if (LeaderboardManager* live = Existing(); live && live != this) {
    // A second manager removes its whole game object and leaves the live reference alone.
    engine::GameObject::Destroy(gameObject());
    return;
  }
  Live() = this;
}

void LeaderboardManager::OnDestroy() {
  StopAllCoroutines();
  // The check matters for a duplicate: its destruction must not clear the reference to the manager
  // in use.
  if (Live().get() == this) Live().reset();
}

bool LeaderboardManager::isFakeLeaderboard() const {
  CurrentUser* user = CurrentUser::main();
  const int level = user ? user->level() : 1;
  return level <= GameConfig::LevelDisableFakeLeaderboard && LoginHost::Get().LoginType() != TypeLogin::Facebook;
}

void LeaderboardManager::CreateGlobal(const std::string& Statistic) {
  // The first statistic name wins; later calls change nothing.
  if (lbGlobal) return;
  lbGlobal = std::make_unique<LeaderboardApi>(this, Statistic);
  lbGlobal->isLeaderboardStar = true;
}

void LeaderboardManager::LoadGlobal() {
  if (!lbGlobal) {
    PlayfabManager* pm = PlayfabManager::Instance();
    CreateGlobal(pm ? pm->StatisticStar : "TotalStars");
  }
  lbGlobal->GetTopPlayer(100);
}

void LeaderboardManager::PushStars() {
  if (!lbGlobal) {
    PlayfabManager* pm = PlayfabManager::Instance();
    CreateGlobal(pm ? pm->StatisticStar : "TotalStars");
  }
  UserProfile* profile = ProfileManager::userProfile.get();
  // Without a profile nothing is pushed, though the board now exists.
  if (profile) lbGlobal->PushScore(profile->StarData());
}

void LeaderboardManager::SortFake() {
  // The stable sort keeps equal scores in list order, so a user just appended ranks behind those
  // with the same score. Positions start at 0.
  std::stable_sort(ListUserFake.begin(), ListUserFake.end(),
                   [](const auto& a, const auto& b) { return a->score > b->score; });
  for (size_t i = 0; i < ListUserFake.size(); ++i) ListUserFake[i]->position = int(i);
}

void LeaderboardManager::CreateLeaderboardFake(int Level) {
  // Level 3 draws the minimum between 100 and 30000 and the spread between 100 and 15000; both are
  // shared by the opponents of one board.
  const int minScore = FakeBoardRandom::Range(100, Level * 10000);
  const int spread = FakeBoardRandom::Range(100, Level * 5000);
  ListUserFake.clear();
  for (int p = 0; p < kFakeOpponents; ++p)
    ListUserFake.push_back(UserFakeProfile(Level - 1, p, minScore, minScore + spread).ToUserLeaderboard());
  SortFake();
}

void LeaderboardManager::ResortLeaderboardFake(int score_user) {
  if (ListUserFake.size() < 2) return;
  // A user who would lead gets two opponents above: with 5000 against a best of 4000, they move to
  // about 5500-6000 and 5100-5500.
  if (ListUserFake.front()->score < score_user) {
    ListUserFake[0]->score = score_user + FakeBoardRandom::Range(500, 1000);
    ListUserFake[1]->score = score_user + FakeBoardRandom::Range(100, 500);
  }
  const size_t n = ListUserFake.size();
  if (score_user < ListUserFake.back()->score) {
    // The mirror case puts two opponents near the bottom, with floors on their scores: a user at
    // 350 below a last score of 400 gives 100 for the last and 200 to 250 for the one before.
    ListUserFake[n - 1]->score = std::max(100, score_user - FakeBoardRandom::Range(300, 500));
    ListUserFake[n - 2]->score = std::max(200, score_user - FakeBoardRandom::Range(100, 300));
  }
  SortFake();
}

void LeaderboardManager::AddUserToLeaderboardFake(std::shared_ptr<UserLeaderboard> user) {
  if (!user) return;
  ListUserFake.push_back(std::move(user));
  SortFake();
}

}  // namespace Morvi::Leaderboard
