/*
 * Shows one achievement as a row of the popup and handles its two buttons. OnShow binds the row to
 * an achievement, OnShowData fills in texts and rewards, and ResetState has the last word on bar,
 * text and pictures. Claim opens a reward popup and completes the tier when that popup closes,
 * after which the row is redrawn and plays its closing animation. Go either changes the tab or
 * closes the popup and then leads to another place.
 */
#include "retention/achievements/CellAchievement.h"

#include "economy/items/PopupVideoX2.h"
#include "economy/lives/PopupLifeMenu.h"
#include "economy/piggy/PopupPiggyBank.h"
#include "flow/manager/GameManager.h"
#include "flow/scenes/BaseScene.h"
#include "flow/scenes/menu/MenuScene.h"
#include "kit/audio/AudioAssistant.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"
#include "retention/RetentionPopups.h"
#include "retention/achievements/AchievementManager.h"
#include "retention/quests/PopupAchievement.h"

namespace Morvi::Quest {

namespace {
// An index past the end gives an empty name. A negative one does too, because the cast turns it
// into a very large number.
std::string Sprite(const std::vector<std::string>& sprites, int k) {
  return size_t(k) < sprites.size() ? sprites[size_t(k)] : std::string();
}
std::string SceneName() {
  GameManager* gm = GameManager::instance();
  return gm ? GameManager::SceneName(gm->CurrentScene) : std::string();
}
}  // namespace

void CellAchievement::Start() {
  // OnShow also calls this directly, so without the flag a row shown again would gain a second
  // listener and handle one press twice.
  if (wired_) return;
  wired_ = true;
  if (buttonClaim.IsPresent()) buttonClaim->onClick.AddListener([this] { OnClaim(); });
  if (buttonGo.IsPresent()) buttonGo->onClick.AddListener([this] { OnGo(); });
}

void CellAchievement::OnShow(Morvi::Quest::Achievement* achievement, PopupAchievement* popup,
                             std::function<void(int)> onClaimSuccess) {
  Start();  // a recycled row is wired once
  data = achievement;
  popupParrent = popup;
  OnClaimSuccess = std::move(onClaimSuccess);
  if (anim.IsPresent()) {
    // OnDisableAnim may have switched this object off, so it is made active before the animation
    // is played.
    anim->gameObject()->SetActive(true);
    anim->Play("Idle");
  }
  OnShowData();
}

void CellAchievement::OnShowData() {
  if (!data || data->childs.empty()) return;
  Child& t = data->child();
  GameManager* gm = GameManager::instance();
  if (txtTitle.IsPresent() && gm) txtTitle->text = gm->GetText(ELocalization(t.IDTitle), t.ValueTitle);
  if (txtDesc.IsPresent() && gm) txtDesc->text = gm->GetText(ELocalization(t.IDDesc), t.ValueDesc);
  if (txtProgress.IsPresent()) txtProgress->text = data->ProgressDoingString();
  if (imgProgress.IsPresent()) imgProgress->fillAmount = data->ProgressDoing();
  // The labels all show the amount of the first reward entry, or "0" when there is none, while
  // rewardValue below keeps the amounts of all entries.
  const std::string first = t.size() > 0 ? std::to_string(t.ValueItems[0]) : std::string("0");
  for (auto& label : txtRewards)
    if (label.IsPresent()) label->text = first;
  rewardValue.clear();
  for (size_t i = 0; i < t.size(); ++i) rewardValue.emplace_back(t.ValueItems[i]);
  // Comes last because it overrides the bar and progress text written above when the tier is no
  // longer DOING.
  ResetState();
}

void CellAchievement::ResetState() {
  if (!data || data->childs.empty()) return;
  const EQuest state = data->child().State();
  // The state number is the index of the object to show: 0 for COMPLETE, 1 for DOING and 2 for
  // DONE. The other objects are hidden.
  for (size_t k = 0; k < objState.size(); ++k)
    if (objState[k].IsPresent()) objState[k]->SetActive(int(k) == int(state));
  // The picture lists use a different index from objState: 0 while the tier is in progress, 1 once
  // it is reached or claimed.
  const int look = state == EQuest::DOING ? 0 : 1;
  if (state == EQuest::DOING) {
    if (txtProgress.IsPresent()) txtProgress->text = data->ProgressDoingString();
  } else {
    if (imgProgress.IsPresent()) imgProgress->fillAmount = 1;
    if (GameManager* gm = GameManager::instance(); gm && txtProgress.IsPresent())
      txtProgress->text = gm->GetText(ELocalization::Completed);
  }
  if (imgProgress.IsPresent()) imgProgress->sprite = Sprite(spriteProgress, look);
  if (imgBackground.IsPresent()) imgBackground->sprite = Sprite(spriteBackground, look);
}

void CellAchievement::OnOpen() {
  if (anim.IsPresent()) {
    anim->gameObject()->SetActive(true);
    anim->Play("OpenCell");
  }
}
void CellAchievement::OnClose() {
  if (anim.IsPresent()) anim->Play("CloseCell");
}
void CellAchievement::OnDisableAnim() {
  if (anim.IsPresent()) anim->gameObject()->SetActive(false);
}

void CellAchievement::OnClaim() {
  PopupAchievement* popup = popupParrent.get();
  if (!data || data->childs.empty() || !popup || !popup->parentScene.IsPresent() || claiming_) return;
  AudioAssistant::Shot("UIButton");
  Child& t = data->child();
  // Only a reached tier pays, and the reward popup gets a copy of its reward: a doubling by
  // video doubles what is paid, never the tier's own data.
  if (t.State() != EQuest::DONE) return;
  // The number and tier index are copied too, because the callback below runs later, when the list
  // may have been sorted or the row bound to something else.
  const ItemData reward = t;
  const int numberId = data->NumberID;
  const int tier = data->levelAchievement();
  FirebaseAnalyticsManager& analytics = FirebaseAnalyticsManager::instance();
  analytics.buttonPress("MenuScene", "PopupAchievement", "Btn_ClaimAchievement", "", "");
  analytics.achievementClaimed(std::to_string(numberId), std::to_string(tier));
  // Set before the popup opens, so another press is ignored until the popup closes. If it does not
  // open, the last line of this method clears the flag again.
  claiming_ = true;
  engine::Ref<CellAchievement> self = this;
  const std::string scene = SceneName();
  const bool opened = retention_popups::Open<PopupVideoX2>(
      popup->parentScene.get(), [self, reward, numberId, tier, scene](PopupVideoX2* x2) {
        x2->OnShow(reward, true);
        x2->OnSetEvetFirebase("ClaimAchievement", scene + "_PopupAchievement_Btn_ClaimAchievement");
        x2->onClose.Add(x2, [self, numberId, tier] {
          AchievementManager& manager = AchievementManager::Instance();
          Morvi::Quest::Achievement* a = manager.ByNumber(numberId);
          if (CellAchievement* row = self.get()) row->claiming_ = false;
          // The tier the popup paid, if it is still the reached one.
          if (!a || a->childs.empty() || a->levelAchievement() != tier || a->child().State() != EQuest::DONE) return;
          // The tier stays DONE while the popup is open and is completed only on closing. The
          // check must come after this line, so that it looks at the next tier, and before the
          // redraw, so that the row shows that tier's new state.
          a->child().SetState(EQuest::COMPLETE);
          manager.CheckAchievement(*a);
          // The row may be gone or may show another achievement by now. Only a row still bound to
          // this one is redrawn and animated; otherwise the change event is raised without waiting
          // for an animation.
          if (CellAchievement* row = self.get(); row && row->data == a) {
            row->OnShowData();
            row->StartCoroutine(row->AfterClaim(numberId), "AfterClaim");
          } else if (GameManager* gm = GameManager::instance()) {
            gm->OnTotalQuestCompleteChange.Invoke();
          }
        });
      });
  if (!opened) claiming_ = false;
}

// The closing animation starts after 0.3 seconds, and the popup's callback and the change event
// follow 0.3 seconds later. The number is passed by value, so it stays that of the claimed
// achievement even if the row is bound again meanwhile.
engine::Routine CellAchievement::AfterClaim(int numberId) {
  co_await engine::Seconds(0.3);
  OnClose();
  co_await engine::Seconds(0.3);
  if (OnClaimSuccess) OnClaimSuccess(numberId);
  if (GameManager* gm = GameManager::instance()) gm->OnTotalQuestCompleteChange.Invoke();
}

void CellAchievement::OnGo() {
  PopupAchievement* popup = popupParrent.get();
  if (!data || !popup) return;
  AudioAssistant::Shot("UIButton");
  if (buttonGo.IsPresent()) buttonGo->interactable = false;
  // When the popup's own check returns true, the target is forced to 0, which starts a level
  // whatever the record's TypeGo says.
  const int g = popup->OnAchievementGo() ? 0 : data->TypeGo;
  if (g == 1) {
    popup->PressDailyQuestTab();
    // The popup stays: the button is usable again when the player comes back to this tab.
    if (buttonGo.IsPresent()) buttonGo->interactable = true;
    return;
  }
  // The action captures just the target number, so it does not need the row or its popup to exist
  // any more. The scene is looked up when the action runs, and nothing happens without one.
  popup->CloseThen([g] {
    GameManager* gm = GameManager::instance();
    BaseScene* scene = gm ? gm->baseScene() : nullptr;
    if (!scene) return;
    switch (g) {
      case 0:
        scene->OnStartLevel();
        break;
      case 2:
        // The video is offered through the menu scene; where there is none, a level is started
        // instead.
        if (MenuScene* menu = MenuScene::Instance()) menu->OnShowVideo();
        else scene->OnStartLevel();
        break;
      case 3:
        scene->OpenPopup<IInboxPopup>();
        break;
      case 4:
        scene->OpenPopup<PopupLifeMenu>();
        break;
      case 5:
        scene->OpenPopup<PopupPiggyBank>();
        break;
      // An unlisted target leaves the player with the popup closed and nothing else opened.
      default:
        break;
    }
  });
}

}  // namespace Morvi::Quest
