/*
 * Fills and plays the banner for one record at a time and pays its reward when Collect is pressed.
 * Show copies the record, marks the banner busy through isReady and picks the layout by the
 * record's type. OnCollect looks the step up again and claims it only while it is still due. The
 * clip's closing event reaches EndAnimation, which hides the banner and makes it ready for the
 * next record.
 */
#include "retention/notification/NotificationGame.h"

#include "engine/Log.h"
#include "flow/manager/GameManager.h"
#include "kit/audio/AudioAssistant.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"
#include "retention/achievements/AchievementManager.h"
#include "retention/quests/DailyQuestManager.h"

namespace Morvi::Notification {

using Morvi::Quest::Child;
using Morvi::Quest::EQuest;
using Kind = NotificationData::EType;

namespace {

void SetShown(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o.IsPresent()) o->SetActive(on);
}

void SetText(const engine::Ref<engine::Label>& l, const std::string& text) {
  if (l.IsPresent()) l->text = text;
}

// The step or tier a record names, or null when the records do not hold it.
Child* StepOf(const NotificationData& d) {
  // The pointer leads into the manager's own records, so callers use it at once and look it up
  // again later instead of keeping it. For achievements the step is tested for being negative
  // before the cast to size_t, which would turn -1 into a huge index.
  if (d.etype == Kind::DailyQuest) return DailyQuestManager::Instance().StepOf(d.record, d.step);
  if (d.etype == Kind::Achievement)
    if (auto* a = AchievementManager::Instance().ByNumber(d.record))
      if (d.step >= 0 && size_t(d.step) < a->childs.size()) return &a->childs[size_t(d.step)];
  return nullptr;
}

std::string SceneName() {
  GameManager* gm = GameManager::instance();
  return gm ? GameManager::SceneName(gm->CurrentScene) : std::string();
}

}  // namespace

void NotificationGame::Awake() {
  // Show calls this as well, so bound_ keeps the button at one listener however often it runs.
  // Without a button bound_ stays false, and a later call can still bind.
  if (bound_ || !btnCollect.IsPresent()) return;
  bound_ = true;
  engine::Ref<NotificationGame> self(this);
  btnCollect->onClick.AddListener([self] {
    if (NotificationGame* n = self.get()) n->OnCollect();
  });
}

void NotificationGame::Show(const NotificationData& record) {
  Awake();
  // The banner counts as busy from here until EndAnimation, even if the reward is collected
  // earlier.
  isReady = false;
  data_ = record;
  hasData_ = true;
  gameObject()->SetActive(true);
  // Over the popups opened since the scene was made (they are later siblings of the holder).
  if (engine::Transform* holder = transform()->parent()) holder->SetAsLastSibling();
  if (animator.IsPresent()) {
    // An animator with no current state yet starts with showState; otherwise the state it is in is
    // played again for the new record.
    const std::string state = animator->currentState().empty() ? showState : animator->currentState();
    animator->Play(state, 0);
  }
  GameManager* gm = GameManager::instance();
  switch (record.etype) {
    case Kind::Achievement:
    case Kind::DailyQuest: {
      SetShown(objNormal, true);
      SetShown(objMessage, false);
      SetShown(objReward, true);
      const Child* step = StepOf(record);
      SetText(txtDesc, gm && step ? gm->GetText(ELocalization(step->IDDesc), step->ValueDesc) : "");
      SetText(txtNote, gm ? gm->GetText(record.etype == Kind::Achievement ? ELocalization::Achievement
                                                                          : ELocalization::Daily_Quest)
                          : "");
      // The first entry is read by index, so an empty step must not get in. An amount of 5 is
      // shown as "x5".
      if (step && step->size() > 0) {
        // A daily-quest step pays its first entry; the banner shows that one for both kinds.
        if (imgReward.IsPresent() && gm) imgReward->sprite = gm->GetSpriteItems(ItemID(step->IDItems[0]));
        SetText(txtReward, "x" + std::to_string(step->ValueItems[0]));
      }
      break;
    }
    case Kind::UnlockFeature:
      SetShown(objNormal, true);
      SetShown(objMessage, false);
      SetShown(objReward, false);
      SetText(txtDesc, gm ? gm->GetTextLocalization("Tutorial/Tutorial_Congratulation_Unlock_X", record.note) : "");
      SetText(txtNote, record.note);
      break;
    case Kind::Message:
      SetShown(objNormal, false);
      SetShown(objMessage, true);
      SetShown(objReward, false);
      SetText(txtMessage, record.note);
      break;
  }
}

void NotificationGame::OnAnimationEvent(const engine::AnimationEvent& event) {
  // The clip's event is matched by its exact name, so renaming it in the clip would leave the
  // banner busy and visible.
  if (event.functionName == "EndAnimation") EndAnimation();
}

void NotificationGame::EndAnimation() {
  isReady = true;
  // A record that was not collected is dropped here without touching its quest or achievement,
  // whose reward stays unclaimed.
  hasData_ = false;
  gameObject()->SetActive(false);
}

void NotificationGame::OnCollect() {
  AudioAssistant::Shot("UIButton");
  // Cleared at the end of this method and by EndAnimation, so a second press plays the sound but
  // pays nothing.
  if (!hasData_) return;
  SetShown(objReward, false);
  const std::string scene = SceneName();
  if (data_.etype == Kind::DailyQuest) {
    // The step may have changed since the banner came up, for example by a claim made elsewhere,
    // so its state is read anew.
    if (Child* step = StepOf(data_); step && step->State() == EQuest::DONE) {
      FirebaseAnalyticsManager::instance().buttonPress("MenuScene", "PopupAchievement", "Btn_ClaimDailyQuest", "", "");
      DailyQuestManager::Instance().Claim(*step, "ClaimDailyQuest", scene + "_PopupAchievement_Btn_ClaimDailyQuest");
    }
  } else if (data_.etype == Kind::Achievement) {
    // The achievement itself is needed here and not just StepOf's tier, because the claim is made
    // on the achievement and pays its current tier. If the banner names step 1 and the achievement
    // has moved on to 2, nothing is claimed.
    if (auto* a = AchievementManager::Instance().ByNumber(data_.record)) {
      // Only the tier the banner names, and only while it waits to be claimed.
      if (a->child().State() == EQuest::DONE && a->levelAchievement() == data_.step)
        AchievementManager::Instance().Claim(*a, "NotificationGame", scene + "_NotificationGame_Btn_ClaimAchievement");
    }
  }
  hasData_ = false;
}

}  // namespace Morvi::Notification
