#pragma once
// The daily quests: three goals at a time, one per difficulty slot (EASY, NORMAL, HARD), drawn
// from the 11 quest records. Progress comes from the end-of-level reports; a reached goal turns
// DONE, queues a banner and raises the game manager's quest-total event; claiming it (the banner,
// the quests popup) pays the step's first reward entry and turns it COMPLETE. Every 6 hours,
// counted on the device clock from the moment of the previous reset, every step is reset and
// three quests are drawn again. Once, the player may swap the quest of one slot.
//
// Below the unlock level of "DailyQuest" reports are ignored and nothing is claimable; loading,
// resets and draws run regardless. Reports that come before the records are loaded are kept
// and counted once they are.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "kit/profile/ProfileData.h"
#include "kit/time/DateTime.h"
#include "retention/quests/DailyQuest.h"

namespace engine {
class Component;
}

class DailyQuestManager {
 public:
  enum class EDifficulty { EASY = 0, NORMAL = 1, HARD = 2 };
  using ETypeDailyQuest = Morvi::Quest::ETypeDailyQuest;
  using EQuest = Morvi::Quest::EQuest;

  static constexpr int kMaxDailyQuest = 11;
  static constexpr std::int64_t kTimeResetDailyQuest = 21600;
  static constexpr const char* kSaveIDQuests[3] = {"DailyQuest1", "DailyQuest2", "DailyQuest3"};
  static constexpr const char* kSaveRemoveQuest = "DailyQuest.RemoveQuest";
  static constexpr const char* kTimeResetKey = "dailyquest.timereset";

  // The singleton, made on first use; Drop forgets it (a new boot).
  static DailyQuestManager& Instance();
  static void Drop();

  std::array<std::optional<Morvi::Quest::DailyQuest>, kMaxDailyQuest> dailyQuest;
  std::array<int, 3> IDQuests{};
  std::function<void()> OnQuestRemoved;  // set by the quests popup
  bool isInit = false;
  std::string strTimeReset;

  // Makes the records empty and loads them, one a frame as a routine on `host` (at once without
  // one). A record that is missing or does not read stays empty, with one log line.
  void Load(engine::Component* host);
  // The progress hook: adds `value` to the step of every slot whose quest counts `typeQuest` of
  // `SpecialType` (-1: any); a step reaching its goal while DOING turns DONE.
  void Add(ETypeDailyQuest typeQuest, int SpecialType, int value, std::function<void()> callbackComplete = {});
  // The slots whose step is DONE; 0 while the feature is locked.
  int TotalQuestComplete() const;
  // The one swap of the quest of slot `difficulty`.
  void RemoveQuest(EDifficulty difficulty);
  bool IsReadyRemoveQuest() const;
  void SetIsReadyRemoveQuest(bool ready);
  // The countdown, after every frame.
  void OnUpdate(float deltaTime);

  // The quest of a slot and its step there; null while it is not loaded.
  const Morvi::Quest::DailyQuest* Quest(int slot) const;
  Morvi::Quest::Child* Step(int slot);
  // The step (record, step index) when it exists.
  Morvi::Quest::Child* StepOf(int record, int step);
  // Claims a DONE step: its first reward entry through the game manager's grant, COMPLETE, one
  // more completed daily quest for the achievements, the quest-total event. False (nothing done)
  // for a step in another state.
  bool Claim(Morvi::Quest::Child& step, const std::string& action, const std::string& location);

  std::int64_t TimeReset() const;
  void SetTimeReset(std::int64_t seconds);
  // The device's local time the quests count by.
  static DateTime Now();
  static bool FeatureLocked();
  static const char* SlotName(int slot);

 private:
  DailyQuestManager();
  engine::Routine LoadRoutine();
  void LoadRecord(int n);
  void FinishLoad();
  void Reset();
  void Draw();
  void CountDownStep();
  void ResetRecord(int record, int keepSlot);
  void RaiseTotalChanged();
  static int ReadSlot(int slot);

  struct Pending {
    ETypeDailyQuest type;
    int special;
    int value;
  };
  std::vector<Pending> pending_;
  std::unique_ptr<LongProfileData> timeResetProfile_;
  std::int64_t _spanWait = 0;  // the next reset moment, whole seconds since 0001-01-01
  std::int64_t _spanCoolDown = 0;
  DateTime _old;
  bool loading_ = false;
};
