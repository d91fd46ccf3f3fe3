/*
 * Keeps three slots, each naming one of 11 records, and plays step i of the record in slot i. Load
 * reads the records and ends in FinishLoad, which makes the timer value, resets or resumes, and
 * only then lets reports through. From there OnUpdate moves the countdown when the second changes
 * and draws anew at zero, Add raises progress until a step is DONE, and Claim makes it COMPLETE.
 * Slots and the swap flag are plain preferences, while states, progress and the reset moment are
 * profile values.
 */
#include "retention/quests/DailyQuestManager.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "flow/data/DataLoader.h"
#include "flow/manager/GameManager.h"
#include "kit/profile/CurrentUser.h"
#include "kit/time/TrueTime.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"
#include "retention/achievements/AchievementManager.h"

using engine::Log;
using Morvi::Quest::Child;
using Morvi::Quest::DailyQuest;
using Morvi::Quest::EQuest;

namespace {
std::unique_ptr<DailyQuestManager>& Slot() {
  static std::unique_ptr<DailyQuestManager> instance;
  return instance;
}

std::int64_t WholeSeconds(DateTime t) { return t.ticks / TimeSpan::TicksPerSecond; }

// The standard text of a duration in whole seconds, cut at its first point: [-][d.]hh:mm:ss.
std::string CountdownText(std::int64_t seconds) {
  const bool negative = seconds < 0;
  std::int64_t s = negative ? -seconds : seconds;
  const std::int64_t days = s / 86400;
  s %= 86400;
  // From one day up only the day count is left: 90000 s gives "1", while 3661 s gives "01:01:01".
  if (days > 0) return (negative ? "-" : "") + std::to_string(days);
  return fmt::format("{}{:02}:{:02}:{:02}", negative ? "-" : "", s / 3600, s / 60 % 60, s % 60);
}
}  // namespace

DailyQuestManager& DailyQuestManager::Instance() {
  if (!Slot()) Slot().reset(new DailyQuestManager());
  return *Slot();
}

void DailyQuestManager::Drop() { Slot().reset(); }

int DailyQuestManager::ReadSlot(int slot) {
  const int stored = engine::PlayerPrefs::GetInt(kSaveIDQuests[slot], 0);
  // A number outside the records is no quest of this game: the slot reads as unset.
  return stored >= 0 && stored < kMaxDailyQuest ? stored : 0;
}

DailyQuestManager::DailyQuestManager() {
  for (int i = 0; i < 3; ++i) IDQuests[size_t(i)] = ReadSlot(i);
}

const char* DailyQuestManager::SlotName(int slot) {
  static constexpr const char* names[3] = {"EASY", "NORMAL", "HARD"};
  return slot >= 0 && slot < 3 ? names[slot] : "";
}

// TrueTime comes first; until it is known the device clock stands in, shifted by the local offset
// of that instant. Both branches give local time, so the stored reset moment compares with either.
DateTime DailyQuestManager::Now() {
  if (TrueTime::IsKnown()) return TrueTime::NowLocal();
  const DateTime utc = TrueTime::DeviceUtcNow();
  return utc + DateTime::LocalOffset(utc);
}

bool DailyQuestManager::FeatureLocked() {
  const CurrentUser* user = CurrentUser::main();
  return (user ? user->level() : 1) < DataLoader::LevelUnlock("DailyQuest");
}

std::int64_t DailyQuestManager::TimeReset() const { return timeResetProfile_ ? timeResetProfile_->Data() : 0; }

void DailyQuestManager::SetTimeReset(std::int64_t seconds) {
  if (timeResetProfile_) timeResetProfile_->setValue(seconds);
}

// ---- loading ----

void DailyQuestManager::Load(engine::Component* host) {
  // Emptying the records invalidates the Child pointers handed out by Step and StepOf. With isInit
  // false, Add queues its reports and OnUpdate stands still until FinishLoad.
  for (auto& q : dailyQuest) q.reset();
  isInit = false;
  for (int i = 0; i < 3; ++i) IDQuests[size_t(i)] = ReadSlot(i);
  if (host) {
    loading_ = true;
    host->StartCoroutine(LoadRoutine(), "DailyQuestLoad");
    return;
  }
  for (int n = 0; n < kMaxDailyQuest; ++n) LoadRecord(n);
  FinishLoad();
}

engine::Routine DailyQuestManager::LoadRoutine() {
  for (int n = 0; n < kMaxDailyQuest; ++n) {
    LoadRecord(n);
    co_await engine::NextFrame();
  }
  FinishLoad();
}

void DailyQuestManager::LoadRecord(int n) {
  const std::string path = "Quest/DailyQuest/Decrypt/DailyQuest" + std::to_string(n);
  std::optional<nlohmann::ordered_json> json = DataLoader::ReadTable(path);
  if (!json) return;
  std::string error;
  std::optional<DailyQuest> quest;
  // Faults arrive as an error text or as an exception of the JSON library; both end here, so a bad
  // record leaves its place empty and the others still load.
  try {
    quest = DailyQuest::FromJson(*json, 3, error);
  } catch (const nlohmann::json::exception& e) {
    error = e.what();
  }
  if (!quest) {
    Log::Error("the daily quest {} is refused: {}", path, error);
    return;
  }
  // Record number and step index form the storage keys, so renumbering records or reordering steps
  // would hand stored progress to other goals.
  for (size_t i = 0; i < quest->childs.size(); ++i) quest->childs[i].LoadProfile("DailyQuest", n, int(i));
  dailyQuest[size_t(n)] = std::move(*quest);
}

void DailyQuestManager::FinishLoad() {
  // Made first, because without it TimeReset gives 0 and SetTimeReset does nothing.
  timeResetProfile_ = std::make_unique<LongProfileData>(kTimeResetKey, 0);
  const DateTime now = Now();
  // On a first run the stored moment is 0, long past, so the first three quests are drawn here. A
  // moment that passed while the game was closed ends up here too.
  if (double(now.ticks) / double(TimeSpan::TicksPerSecond) >= double(TimeReset())) {
    Reset();
    Draw();
  } else {
    _spanWait = TimeReset();
  }
  _old = now;
  CountDownStep();
  isInit = true;
  loading_ = false;
  // The reports that came while the records were loading.
  std::vector<Pending> waiting = std::move(pending_);
  pending_.clear();
  // isInit is already true at this point; otherwise Add would queue these reports again.
  for (const Pending& p : waiting) Add(p.type, p.special, p.value);
}

// ---- resets and draws ----

void DailyQuestManager::Reset() {
  // Every step of every loaded record goes back, not just the three in play, so that a later draw
  // or swap starts from zero.
  for (auto& q : dailyQuest)
    if (q)
      for (Child& c : q->childs) {
        c.SetState(EQuest::DOING);
        c.SetScored(0);
      }
  const DateTime now = Now();
  // The wait runs from now, not from the missed moment: a reset at second 100000 stores 121600,
  // however late it comes.
  SetTimeReset(std::int64_t(std::floor(double(now.ticks) / double(TimeSpan::TicksPerSecond))) + kTimeResetDailyQuest);
  _spanWait = TimeReset();
}

// Each slot is drawn on its own, so two may get the same record. They still count apart: record 4
// in slots 0 and 2 uses childs[0] and childs[2].
void DailyQuestManager::Draw() {
  for (int i = 0; i < 3; ++i) {
    const int r = engine::Random::Range(0, kMaxDailyQuest);
    engine::PlayerPrefs::SetInt(kSaveIDQuests[i], r);
    IDQuests[size_t(i)] = ReadSlot(i);
    FirebaseAnalyticsManager::instance().dailyQuestAdd(SlotName(i), std::to_string(r));
  }
}

void DailyQuestManager::OnUpdate(float /*deltaTime*/) {
  if (!isInit) return;
  const DateTime now = Now();
  // Whole seconds are compared: a stall of exactly a minute still makes a new second.
  if (WholeSeconds(now) == WholeSeconds(_old)) return;
  _old = now;
  CountDownStep();
}

void DailyQuestManager::CountDownStep() {
  _spanCoolDown = _spanWait - WholeSeconds(_old);
  if (_spanCoolDown <= 0) {
    Reset();
    Draw();
  }
  strTimeReset = CountdownText(_spanCoolDown);
}

// ---- progress ----

const DailyQuest* DailyQuestManager::Quest(int slot) const {
  if (slot < 0 || slot >= 3) return nullptr;
  const auto& q = dailyQuest[size_t(IDQuests[size_t(slot)])];
  return q ? &*q : nullptr;
}

Child* DailyQuestManager::Step(int slot) { return StepOf(slot >= 0 && slot < 3 ? IDQuests[size_t(slot)] : -1, slot); }

Child* DailyQuestManager::StepOf(int record, int step) {
  if (record < 0 || record >= kMaxDailyQuest || !dailyQuest[size_t(record)]) return nullptr;
  auto& childs = dailyQuest[size_t(record)]->childs;
  return step >= 0 && size_t(step) < childs.size() ? &childs[size_t(step)] : nullptr;
}

void DailyQuestManager::RaiseTotalChanged() {
  if (GameManager* gm = GameManager::instance()) gm->OnTotalQuestCompleteChange.Invoke();
}

void DailyQuestManager::Add(ETypeDailyQuest typeQuest, int SpecialType, int value,
                            std::function<void()> callbackComplete) {
  if (FeatureLocked()) return;
  if (!isInit) {
    pending_.push_back({typeQuest, SpecialType, value});
    return;
  }
  for (int i = 0; i < 3; ++i) {
    const int record = IDQuests[size_t(i)];
    Child* s = StepOf(record, i);
    if (!s) continue;
    const DailyQuest& q = *dailyQuest[size_t(record)];
    if (q.TypeQuest != int(typeQuest) || (SpecialType != -1 && q.SpecialType != SpecialType)) continue;
    // Progress keeps growing after the goal, and the state test below lets a step complete just
    // once per round. With a goal of 10 and 8 scored, a report of 5 stores 13 and turns the step
    // DONE.
    s->SetScored(s->Scored() + value);
    if (s->Scored() < s->ScoreRequire || s->State() != EQuest::DOING) continue;
    if (callbackComplete) callbackComplete();
    s->SetState(EQuest::DONE);
    if (GameManager* gm = GameManager::instance()) {
      NotificationData note;
      note.etype = NotificationData::EType::DailyQuest;
      note.record = record;
      note.step = i;
      gm->PushNotification(note);
    }
    RaiseTotalChanged();
    FirebaseAnalyticsManager::instance().dailyQuestCompleted(SlotName(i), std::to_string(record), "0");
  }
}

int DailyQuestManager::TotalQuestComplete() const {
  if (FeatureLocked()) return 0;
  int total = 0;
  for (int i = 0; i < 3; ++i)
    if (const DailyQuest* q = Quest(i);
        q && size_t(i) < q->childs.size() && q->childs[size_t(i)].State() == EQuest::DONE)
      ++total;
  return total;
}

bool DailyQuestManager::Claim(Child& step, const std::string& action, const std::string& location) {
  // Makes a second claim of the same step pay nothing, since the first left it COMPLETE. A step
  // without rewards still becomes COMPLETE.
  if (step.State() != EQuest::DONE) return false;
  if (GameManager* gm = GameManager::instance(); gm && step.size() > 0)
    gm->SaveItems(ItemID(step.IDItems[0]), step.ValueItems[0], action, location);
  step.SetState(EQuest::COMPLETE);
  AchievementManager::Instance().Add(AchievementManager::ETypeAchievement::COMPLETE_DAILYQUEST, 1);
  RaiseTotalChanged();
  return true;
}

// ---- the swap ----

bool DailyQuestManager::IsReadyRemoveQuest() const { return engine::PlayerPrefs::GetInt(kSaveRemoveQuest, 0) == 0; }

// The preference holds 1 once the swap is used; a missing key reads as 0, so the swap starts out
// available.
void DailyQuestManager::SetIsReadyRemoveQuest(bool ready) {
  engine::PlayerPrefs::SetInt(kSaveRemoveQuest, ready ? 0 : 1);
}

// `keepSlot` is the slot giving the record up, and its step is reset too; it is passed because
// IDQuests still holds the old record there. If record 4 sits in slots 0 and 2 and slot 0 gives it
// up, childs[2] is kept while childs[0] and childs[1] start over.
void DailyQuestManager::ResetRecord(int record, int keepSlot) {
  if (record < 0 || record >= kMaxDailyQuest || !dailyQuest[size_t(record)]) return;
  auto& childs = dailyQuest[size_t(record)]->childs;
  for (size_t i = 0; i < childs.size(); ++i) {
    // The step another slot uses keeps its progress: that slot still holds this record.
    if (int(i) < 3 && int(i) != keepSlot && IDQuests[i] == record) continue;
    childs[i].SetState(EQuest::DOING);
    childs[i].SetScored(0);
  }
}

void DailyQuestManager::RemoveQuest(EDifficulty difficulty) {
  if (!IsReadyRemoveQuest()) return;
  const int slot = int(difficulty);
  if (slot < 0 || slot >= 3) return;
  engine::PlayerPrefs::SetInt(kSaveRemoveQuest, 1);
  const int old = IDQuests[size_t(slot)];
  ResetRecord(old, slot);
  // Drawn again until it differs from the old record; it may still equal the record of another
  // slot.
  int next = old;
  while (next == old) next = engine::Random::Range(0, kMaxDailyQuest);
  IDQuests[size_t(slot)] = next;
  engine::PlayerPrefs::SetInt(kSaveIDQuests[slot], next);
  // The popup refills its rows through Step here, so IDQuests must already hold the new record.
  if (OnQuestRemoved) OnQuestRemoved();
  RaiseTotalChanged();
  FirebaseAnalyticsManager::instance().dailyQuestAdd(SlotName(slot), std::to_string(next));
}
