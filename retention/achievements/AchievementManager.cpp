/*
 * Owns the achievements and turns game events into tier changes. Load reads the records, over
 * several frames or at once, and hooks that arrive earlier wait in a queue that FinishLoad replays
 * in order. A hook changes the score of the achievements of its kind and then passes them to
 * CheckAchievement, which moves a reached tier from DOING to DONE. A claim makes the tier
 * COMPLETE, which brings the next tier forward to be checked against the same score.
 */
#include "retention/achievements/AchievementManager.h"

#include <algorithm>
#include <exception>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "flow/data/DataLoader.h"
#include "flow/manager/GameManager.h"
#include "flow/services/FirebaseDatabaseManager.h"
#include "kit/profile/CurrentUser.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"

using engine::Log;
using Morvi::Quest::Child;

namespace {
std::unique_ptr<AchievementManager>& Slot() {
  static std::unique_ptr<AchievementManager> instance;
  return instance;
}
}  // namespace

// Created on first use and again after Drop. Drop destroys the object and its achievements, so
// references and pointers taken before it must not be used afterwards.
AchievementManager& AchievementManager::Instance() {
  if (!Slot()) Slot().reset(new AchievementManager());
  return *Slot();
}

void AchievementManager::Drop() { Slot().reset(); }

bool AchievementManager::isFeatureLocked() {
  const CurrentUser* user = CurrentUser::main();
  // Without a user the player counts as level 1.
  return (user ? user->level() : 1) < DataLoader::LevelUnlock("Achievement");
}

// ---- loading ----

void AchievementManager::Load(engine::Component* host) {
  // The flag is set before any record is read, so a second call during or after loading does
  // nothing and cannot add the records twice.
  if (loadStarted_) return;
  loadStarted_ = true;
  achievements.clear();
  if (host) {
    host->StartCoroutine(LoadRoutine(), "AchievementLoad");
    return;
  }
  for (int n = 0; n < kMaxAchievement; ++n) LoadRecord(n);
  FinishLoad();
}

engine::Routine AchievementManager::LoadRoutine() {
  for (int n = 0; n < kMaxAchievement; ++n) {
    LoadRecord(n);
    co_await engine::NextFrame();
  }
  FinishLoad();
}

void AchievementManager::LoadRecord(int n) {
  const std::string path = "Quest/Achievement/Mission/Decrypt/Achievement" + std::to_string(n);
  std::optional<nlohmann::ordered_json> json = DataLoader::ReadTable(path);
  if (!json) return;
  std::string error;
  std::optional<Achievement> a;
  try {
    a = Achievement::FromJson(*json, error);
  } catch (const nlohmann::json::exception& e) {
    error = e.what();
  }
  if (!a) {
    Log::Error("the achievement {} is refused: {}", path, error);
    return;
  }
  // The file number is passed on, not the position in the list. If record 3 is refused, record 4
  // sits at index 3 but still uses the saved values of number 4.
  a->LoadProfile(n);
  achievements.push_back(std::move(*a));
}

void AchievementManager::FinishLoad() {
  // Must be set before the replay, or the hooks called below would put themselves back in the
  // queue. The queue is moved to a local first, so the loop does not walk a vector that the hooks
  // can change.
  isInit = true;
  std::vector<Pending> waiting = std::move(pending_);
  pending_.clear();
  for (const Pending& p : waiting) switch (p.hook) {
      case Hook::Add:
        Add(p.type, p.value);
        break;
      case Hook::Compare:
        CompareWithRequireScore(p.type, p.value);
        break;
      case Hook::Level:
        OnAchievementLevel(p.value);
        break;
      case Hook::Fail:
        FailSameLevel(p.value);
        break;
    }
}

Morvi::Quest::Achievement* AchievementManager::ByNumber(int n) {
  for (Achievement& a : achievements)
    if (a.NumberID == n) return &a;
  return nullptr;
}

// ---- the hooks ----

template <class F>
void AchievementManager::ForKind(ETypeAchievement kind, const Callback& cb, F&& change) {
  for (Achievement& a : achievements) {
    if (a.Type != int(kind)) continue;
    // The score changes first and the check follows, so the callback runs once for each
    // achievement whose tier was reached by this event.
    change(a);
    if (CheckAchievement(a) && cb) cb();
  }
}

void AchievementManager::Add(ETypeAchievement typeQuest, int value, Callback callbackComplete) {
  if (isFeatureLocked()) return;
  if (!isInit) return pending_.push_back({Hook::Add, typeQuest, value});
  ForKind(typeQuest, callbackComplete,
          [value](Achievement& a) { a.SetScoredAchievement(a.ScoredAchievement() + value); });
}

void AchievementManager::CompareWithRequireScore(ETypeAchievement typeQuest, int value, Callback callbackComplete) {
  if (isFeatureLocked()) return;
  if (!isInit) return pending_.push_back({Hook::Compare, typeQuest, value});
  ForKind(typeQuest, callbackComplete, [value](Achievement& a) {
    const int require = a.child().ScoreRequire;
    // The comparison is strict. With a requirement of 20, a win in 19 moves raises the score to
    // exactly 20 and meets the tier, while a win in 20 moves leaves the score alone.
    if (require > value) a.SetScoredAchievement(require);
  });
}

void AchievementManager::OnAchievementLevel(int level, Callback callbackComplete) {
  if (isFeatureLocked()) return;
  if (!isInit) return pending_.push_back({Hook::Level, ETypeAchievement::COMPLETE_LEVEL, level});
  // The level number replaces the score instead of being added, so winning level 30 gives a score
  // of 30.
  ForKind(ETypeAchievement::COMPLETE_LEVEL, callbackComplete,
          [level](Achievement& a) { a.SetScoredAchievement(level); });
}

void AchievementManager::FailSameLevel(int level, Callback callbackComplete) {
  if (isFeatureLocked()) return;
  // The queue exit comes before the counter is raised, so a loss reported during loading is
  // counted once, at the replay. The third counted loss of level 12 stores 3 under "level.fail.12"
  // and makes the score 3.
  if (!isInit) return pending_.push_back({Hook::Fail, ETypeAchievement::FAIL_SAME_LEVEL, level});
  const std::string key = saveLevelFail + std::to_string(level);
  const int count = engine::PlayerPrefs::GetInt(key, 0) + 1;
  engine::PlayerPrefs::SetInt(key, count);
  ForKind(ETypeAchievement::FAIL_SAME_LEVEL, callbackComplete,
          [count](Achievement& a) { a.SetScoredAchievement(count); });
}

bool AchievementManager::CheckAchievement(Achievement& a) {
  bool pushed = false;
  try {
    if (a.childs.empty()) return false;
    Child& t = a.child();
    // A tier that is already DONE or COMPLETE stops here, so later hooks queue no second banner
    // for it.
    if (t.State() != EQuest::DOING || a.ScoredAchievement() < t.ScoreRequire) return false;
    GameManager* gm = GameManager::instance();
    if (gm) {
      NotificationData note;
      note.etype = NotificationData::EType::Achievement;
      note.record = a.NumberID;
      // The index is fresh because child() was called above. Turning the tier DONE does not move
      // it, since child() passes over COMPLETE tiers only.
      note.step = a.levelAchievement();
      gm->PushNotification(note);
      pushed = true;
    }
    t.SetState(EQuest::DONE);
    if (gm) gm->OnTotalQuestCompleteChange.Invoke();
    FirebaseAnalyticsManager::instance().unlock_achievement(std::to_string(a.NumberID),
                                                            std::to_string(a.levelAchievement()));
    FirebaseDatabaseManager::Instance().SaveDataWithFaceBookID();
    return true;
  } catch (const std::exception& e) {
    Log::Error("the check of achievement {} failed: {}", a.NumberID, e.what());
    return pushed;
  }
}

// Sorting moves the objects inside the vector, so a pointer taken earlier may afterwards show
// another achievement. ByNumber finds the right one again. Achievements of equal state have no
// fixed order among themselves.
void AchievementManager::OnSort() {
  // DONE 2, DOING 1, COMPLETE 0: descending by the current tier's state.
  std::sort(achievements.begin(), achievements.end(), [](Achievement& x, Achievement& y) {
    const int sx = x.childs.empty() ? 0 : int(x.child().State());
    const int sy = y.childs.empty() ? 0 : int(y.child().State());
    return sx > sy;
  });
}

// Counts achievements, not tiers: each adds at most one, for its current tier waiting to be
// claimed.
int AchievementManager::TotalQuestComplete() {
  if (isFeatureLocked()) return 0;
  int total = 0;
  for (Achievement& a : achievements)
    if (!a.childs.empty() && a.child().State() == EQuest::DONE) ++total;
  return total;
}

bool AchievementManager::Claim(Achievement& a, const std::string& action, const std::string& location) {
  if (a.childs.empty()) return false;
  Child& t = a.child();
  if (t.State() != EQuest::DONE) return false;
  if (GameManager* gm = GameManager::instance())
    for (size_t i = 0; i < t.size(); ++i) gm->SaveItems(ItemID(t.IDItems[i]), t.ValueItems[i], action, location);
  // From here child() returns the next tier, if there is one. With requirements 10 and 20 and a
  // score of 25, claiming the first tier turns the second DONE at once. CheckAchievement raises
  // the change event itself in that case, so it is raised here only when no tier was reached.
  t.SetState(EQuest::COMPLETE);
  // The score may already meet the next tier.
  if (!CheckAchievement(a))
    if (GameManager* gm = GameManager::instance()) gm->OnTotalQuestCompleteChange.Invoke();
  return true;
}
