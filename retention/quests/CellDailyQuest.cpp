/*
 * Runs one row of the daily quest list: it shows a step's text, progress and reward, and handles
 * its buttons. Show binds the row to a step, slot and popup, and OnUIRefresh then derives buttons
 * and sprites from the step's state, DOING, DONE or COMPLETE. OnClaim moves a step from DONE to
 * COMPLETE, but only when the reward popup closes. The button handlers hold back in certain
 * tutorial stages.
 */
#include "retention/quests/CellDailyQuest.h"

#include <algorithm>

#include "economy/items/PopupVideoX2.h"
#include "economy/items/PopupVipDetail.h"
#include "flow/manager/GameManager.h"
#include "flow/scenes/BaseScene.h"
#include "kit/audio/AudioAssistant.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"
#include "retention/RetentionPopups.h"
#include "retention/achievements/AchievementManager.h"
#include "retention/quests/DailyQuestManager.h"
#include "retention/quests/PopupAchievement.h"

namespace Morvi::Quest {

namespace {
void Press(const std::string& prv, const std::string& location, const std::string& id) {
  FirebaseAnalyticsManager::instance().buttonPress(prv, location, id, "", "");
}
// An index outside the list gives an empty name; a negative one turns into a huge size_t and ends
// there too.
std::string Sprite(const std::vector<std::string>& sprites, int k) {
  return size_t(k) < sprites.size() ? sprites[size_t(k)] : std::string();
}
}  // namespace

void CellDailyQuest::Start() {
  BaseLocalization::Start();
  if (GameManager* gm = GameManager::instance())
    descVideoReward_ = gm->GetTextLocalization("Message/Desc_Video_Reward");
  // Listeners are added once even if Start runs again; a second set would run each handler twice
  // per click. The text above is read again each time.
  if (wired_) return;
  wired_ = true;
  if (btnClaim.IsPresent()) btnClaim->onClick.AddListener([this] { OnClaim(); });
  if (btnRemove.IsPresent()) btnRemove->onClick.AddListener([this] { OnRemove(); });
  if (btnGo.IsPresent()) btnGo->onClick.AddListener([this] { OnGo(); });
  if (btnShowRewardInformation.IsPresent())
    btnShowRewardInformation->onClick.AddListener([this] { OnShowRewardInformation(); });
}

void CellDailyQuest::Show(Child* step, int slot, PopupAchievement* popup) {
  quest = step;
  difficulty = slot;
  popupParrent = popup;
  GameManager* gm = GameManager::instance();
  if (!step) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  if (txtDescription.IsPresent() && gm)
    txtDescription->text = gm->GetText(ELocalization(step->IDDesc), step->ValueDesc);
  // At least 1, so a goal of 0 does not divide by zero; the text still shows the real goal. 3 of 5
  // fills 0.6, and 7 of 5 is held at 1.
  const int need = std::max(1, step->ScoreRequire);
  if (txtProgress.IsPresent())
    txtProgress->text = std::to_string(step->Scored()) + "/" + std::to_string(step->ScoreRequire);
  if (imgProgress.IsPresent()) imgProgress->fillAmount = std::clamp(float(step->Scored()) / float(need), 0.f, 1.f);
  OnUIRefresh();
  if (imgIconTarget.IsPresent() && gm)
    if (const auto* q = DailyQuestManager::Instance().Quest(slot)) {
      // Items without a picture of their own (the plain chips) show the quests' icon.
      const std::string sprite = gm->GetSpriteItems(ItemID(q->SpecialType));
      imgIconTarget->sprite = sprite.empty() ? "icon_quest" : sprite;
    }
  // Only the first item is shown, the same one OnClaim pays.
  rewardValue.SetValue(step->size() > 0 ? step->ValueItems[0] : 0);
}

void CellDailyQuest::SetLook(int k) {
  if (imgProgress.IsPresent()) imgProgress->sprite = Sprite(spriteProgressComplete, k);
  if (imgBackground.IsPresent()) imgBackground->sprite = Sprite(spriteBackgroundComplete, k);
}

void CellDailyQuest::OnUIRefresh() {
  if (!quest) return;
  const bool canSwap = DailyQuestManager::Instance().IsReadyRemoveQuest();
  const EQuest state = quest->State();
  auto show = [](engine::Ref<engine::Button>& b, bool on) {
    if (b.IsPresent()) b->gameObject()->SetActive(on);
  };
  show(btnClaim, state == EQuest::DONE);
  show(btnGo, state == EQuest::DOING);
  show(btnRemove, canSwap && state == EQuest::DOING);
  if (objDone.IsPresent()) objDone->SetActive(state == EQuest::COMPLETE);
  // Undoes the switch-off in OnRemove, so the button works again after a swap.
  if (btnRemove.IsPresent()) btnRemove->interactable = true;
  switch (state) {
    case EQuest::DOING:
      SetLook(0);
      break;
    case EQuest::DONE:
      SetLook(1);
      break;
    case EQuest::COMPLETE:
      // A claimed step shows a full bar whatever its score and goes back to the sprites of look 0;
      // objDone tells it from a running one.
      if (imgProgress.IsPresent()) imgProgress->fillAmount = 1;
      if (imgProgress.IsPresent()) imgProgress->sprite = Sprite(spriteProgressComplete, 0);
      if (imgBackground.IsPresent()) imgBackground->sprite = Sprite(spriteBackgroundComplete, 0);
      break;
  }
}

void CellDailyQuest::OnTutorial() {
  if (!quest) return;
  // The step itself is changed, not just its look, so the state check in OnClaim passes.
  quest->SetState(EQuest::DONE);
  if (imgProgress.IsPresent()) imgProgress->fillAmount = 1;
  if (txtProgress.IsPresent()) txtProgress->text = "Tutorial";
  SetLook(1);
  OnUIRefresh();
}

void CellDailyQuest::OnOpen() {
  if (anim.IsPresent()) anim->Play("OpenCell");
}
void CellDailyQuest::OnClose() {
  if (anim.IsPresent()) anim->Play("CloseCell");
}

void CellDailyQuest::OnClaim() {
  PopupAchievement* popup = popupParrent.get();
  if (!quest || !popup || !popup->parentScene.IsPresent()) return;
  if (PopupAchievement::TutorialStage(PopupAchievement::kTutorialDailyQuest) == 1) return;
  // Only a reached goal pays.
  if (quest->State() != EQuest::DONE || quest->size() == 0) return;
  AudioAssistant::Shot("UIButton");
  Press("MenuScene", "PopupAchievement", "Btn_ClaimDailyQuest");
  ItemData items;
  items.Add(ItemID(quest->IDItems[0]), quest->ValueItems[0]);
  const std::string scene =
      GameManager::instance() ? GameManager::SceneName(GameManager::instance()->CurrentScene) : "";
  // The row may be gone when the popup closes, so it is held by a Ref that is tested there. The
  // step is a raw pointer used without a test and must outlive the popup.
  engine::Ref<CellDailyQuest> self = this;
  Child* step = quest;
  // Off until the popup closes, so a second press cannot open another claim; switched on again
  // below if no popup opened.
  if (btnClaim.IsPresent()) btnClaim->interactable = false;
  const bool opened =
      retention_popups::Open<PopupVideoX2>(popup->parentScene.get(), [self, step, items, scene](PopupVideoX2* x2) {
        x2->OnShow(items, true);
        x2->OnSetEvetFirebase("ClaimDailyQuest", scene + "_PopupAchievement_Btn_ClaimDailyQuest");
        x2->onClose.Add(x2, [self, step] {
          CellDailyQuest* row = self.get();
          if (row && row->btnClaim.IsPresent()) row->btnClaim->interactable = true;
          // The reward popup has paid the step: it is claimed (once, whatever happened meanwhile).
          if (step->State() != EQuest::DONE) return;
          // The state is set before the refresh, which reads it, and a repeated close would then
          // leave at the check above. The achievement and the quest event do not depend on the row
          // still being there.
          step->SetState(EQuest::COMPLETE);
          if (row) row->OnUIRefresh();
          if (row && row->popupParrent.IsPresent()) row->popupParrent->OnDailyClaimed();
          AchievementManager::Instance().Add(AchievementManager::ETypeAchievement::COMPLETE_DAILYQUEST, 1);
          if (GameManager* gm = GameManager::instance()) gm->OnTotalQuestCompleteChange.Invoke();
        });
      });
  if (!opened && btnClaim.IsPresent()) btnClaim->interactable = true;
}

void CellDailyQuest::OnRemove() {
  AudioAssistant::Shot("UIButton");
  const int stage = PopupAchievement::TutorialStage(PopupAchievement::kTutorialDailyQuest);
  if (stage == 1 || stage == 2) return;
  Press("MenuScene", "PopupAchievement", "Btn_RemoveDailyQuest");
  // Stays off until the next OnUIRefresh, so one press swaps one quest.
  if (btnRemove.IsPresent()) btnRemove->interactable = false;
  DailyQuestManager::Instance().RemoveQuest(DailyQuestManager::EDifficulty(difficulty));
}

void CellDailyQuest::OnGo() {
  AudioAssistant::Shot("UIButton");
  const int stage = PopupAchievement::TutorialStage(PopupAchievement::kTutorialDailyQuest);
  if (stage >= 1 && stage <= 3) return;
  PopupAchievement* popup = popupParrent.get();
  if (!popup) return;
  if (btnGo.IsPresent()) btnGo->interactable = false;
  popup->OnDailyGo();
  engine::Ref<engine::Button> go = btnGo;
  // The level is started from the popup's close callback, not at once. The callback holds the
  // button by Ref and not the row, and touches it only if it is still present.
  popup->CloseThen([go] {
    if (go.IsPresent()) go->interactable = true;
    if (GameManager* gm = GameManager::instance())
      if (BaseScene* scene = gm->baseScene()) scene->OnStartLevel();
  });
}

void CellDailyQuest::OnShowRewardInformation() {
  AudioAssistant::Shot("UIButton");
  PopupAchievement* popup = popupParrent.get();
  if (!quest || !popup || !popup->parentScene.IsPresent()) return;
  // Either tutorial blocks the popup during its stages 1 to 4.
  for (const char* key : {PopupAchievement::kTutorialDailyQuest, PopupAchievement::kTutorialAchievement}) {
    const int stage = PopupAchievement::TutorialStage(key);
    if (stage >= 1 && stage <= 4) return;
  }
  // Copies just the item list out of the step; with the note copied too, the callback needs
  // neither step nor row.
  ItemData items = *quest;
  const std::string note = descVideoReward_;
  retention_popups::Open<PopupVipDetail>(popup->parentScene.get(), [items, note](PopupVipDetail* detail) {
    detail->OnShow(items, note);
    if (detail->btnClose.IsPresent())
      detail->btnClose->onClick.AddListener([] { Press("PopupVideoReward", "PopupInformation", "Btn_Close"); });
  });
}

}  // namespace Morvi::Quest
