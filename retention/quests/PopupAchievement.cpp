/*
 * Runs the quests popup with its two tabs: three fixed daily rows, and a scrolling achievement
 * list for which the popup itself is the delegate. Start wires buttons and events, shows the first
 * tab and starts the tutorial check; closing plays the rows out before Close. Each tutorial is a
 * stored stage that moves from 1 to 5, and every handler acts only at its own stage, so the steps
 * can't run out of order. Badges are recounted from the managers whenever the quest-total event
 * fires.
 */
#include "retention/quests/PopupAchievement.h"

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "flow/manager/GameManager.h"
#include "flow/scenes/BaseScene.h"
#include "kit/audio/AudioAssistant.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"
#include "retention/achievements/AchievementManager.h"
#include "retention/quests/DailyQuestManager.h"

using Morvi::Quest::CellAchievement;
using Morvi::Quest::CellDailyQuest;

namespace {
void Press(const std::string& id) {
  FirebaseAnalyticsManager::instance().buttonPress("MenuScene", "PopupAchievement", id, "", "");
}
bool UnlockAll() { return GameManager::HasInstance() && GameManager::instance()->isUnlockAll; }
}  // namespace

// While everything is unlocked the stage reads as 0 and writes are dropped, so no tutorial step
// runs and the stored stage stays as it was.
int PopupAchievement::TutorialStage(const char* key) { return UnlockAll() ? 0 : engine::PlayerPrefs::GetInt(key, 0); }

void PopupAchievement::SetTutorialStage(const char* key, int stage) {
  if (!UnlockAll()) engine::PlayerPrefs::SetInt(key, stage);
}

void PopupAchievement::Start() {
  Popup::Start();
  GameManager* gm = GameManager::instance();
  if (BaseScene* scene = parentScene.get()) {
    // Kept before it is overwritten; the onClose listener puts it back into the scene.
    tfFxCache = scene->tfClampAll;
    if (btnDailyQuest.IsPresent()) scene->tfClampAll = btnDailyQuest->transform();
  }
  if (btnClose.IsPresent()) btnClose->onClick.AddListener([this] { OnClose(); });
  if (btnDailyQuest.IsPresent()) btnDailyQuest->onClick.AddListener([this] { OnShowDailyQuest(); });
  if (btnAchievement.IsPresent()) btnAchievement->onClick.AddListener([this] { OnClickAchievement(); });
  engine::Ref<PopupAchievement> self = this;
  // The manager outlives the popup, so the callback goes through a Ref and does nothing once the
  // popup is gone. The rows are refilled before the tutorial moves on, so the hand points at a row
  // that already shows the new quest.
  DailyQuestManager::Instance().OnQuestRemoved = [self] {
    if (PopupAchievement* p = self.get()) {
      p->FillDailyRows();
      p->OnDailySwapped();
    }
  };
  onClose.Add(this, [self] {
    PopupAchievement* p = self.get();
    if (!p) return;
    DailyQuestManager::Instance().OnQuestRemoved = nullptr;
    if (GameManager* gm = GameManager::instance()) gm->OnTotalQuestCompleteChange.Invoke();
    if (p->parentScene.IsPresent()) p->parentScene->tfClampAll = p->tfFxCache;
    p->HideHand();
    // Moved out before the call, so the follow-up runs at most once, and last, after the scene has
    // its own clamp and hand state back.
    if (auto then = std::move(p->afterClose_)) then();
  });
  if (gm) {
    badgeListener_ = gm->OnTotalQuestCompleteChange.Add([self] {
      if (PopupAchievement* p = self.get()) p->OnShowMessage();
    });
    // Fills the badges at once through the listener just added, instead of leaving them stale
    // until the next quest change.
    gm->OnTotalQuestCompleteChange.Invoke();
  }
  if (objTutorialPanel.IsPresent()) objTutorialPanel->SetActive(false);
  // OnShowQuest reads this flag. isInit turns true only after that first call, so opening on the
  // daily tab plays no button sound.
  isAchievement = !showQuest;
  OnShowQuest();
  isInit = true;
  StartCoroutine(TutorialStart(), "Tutorial");
}

void PopupAchievement::OnDestroy() {
  // A failure to unsubscribe is logged and swallowed so that the base class still gets its
  // OnDestroy.
  try {
    if (GameManager* gm = GameManager::instance(); gm && badgeListener_ >= 0)
      gm->OnTotalQuestCompleteChange.Remove(badgeListener_);
  } catch (const std::exception& e) {
    engine::Log::Warn("PopupAchievement: the badge stays subscribed: {}", e.what());
  }
  badgeListener_ = -1;
  Popup::OnDestroy();
}

// Index 0 belongs to the daily tab and 1 to the achievements; in spriteActive, 1 is the selected
// look. For the daily tab, imgActive[0] gets sprite 1, imgActive[1] gets sprite 0, and only
// objs[0] is shown.
void PopupAchievement::SelectTab(bool achievement) {
  auto look = [this](int selected) {
    return size_t(selected) < spriteActive.size() ? spriteActive[size_t(selected)] : "";
  };
  if (imgActive.size() > 0 && imgActive[0].IsPresent()) imgActive[0]->sprite = look(achievement ? 0 : 1);
  if (imgActive.size() > 1 && imgActive[1].IsPresent()) imgActive[1]->sprite = look(achievement ? 1 : 0);
  if (objs.size() > 0 && objs[0].IsPresent()) objs[0]->SetActive(!achievement);
  if (objs.size() > 1 && objs[1].IsPresent()) objs[1]->SetActive(achievement);
}

void PopupAchievement::OnShowQuest() {
  SelectTab(isAchievement);
  if (isAchievement) {
    OnShowAchievement();
    AudioAssistant::Shot("UIButton");
  } else {
    FillDailyRows();
    if (isInit) AudioAssistant::Shot("UIButton");
  }
}

void PopupAchievement::OnShowDailyQuest() {
  Press("Btn_DailyQuest");
  isAchievement = false;
  if (parentScene.IsPresent() && btnDailyQuest.IsPresent()) parentScene->tfClampAll = btnDailyQuest->transform();
  OnShowQuest();
}

void PopupAchievement::PressDailyQuestTab() {
  // Going through the button runs all its listeners, just as a real press would.
  if (btnDailyQuest.IsPresent()) btnDailyQuest->onClick.Invoke();
  else OnShowDailyQuest();
}

void PopupAchievement::OnClickAchievement() {
  AudioAssistant::Shot("UIButton");
  // Pressing the tab that is already open plays the sound and does nothing more.
  if (isAchievement) return;
  if (parentScene.IsPresent() && btnAchievement.IsPresent()) parentScene->tfClampAll = btnAchievement->transform();
  Press("Btn_Achievement");
  isAchievement = true;
  SelectTab(true);
  OnShowAchievement();
  // Stage 2 was set by TutorialStart and waits for this press. The list has been shown just above,
  // so row 0 can be looked up now.
  if (TutorialStage(kTutorialAchievement) == 2) {
    SetTutorialStage(kTutorialAchievement, 3);
    if (CellAchievement* row = Row(0)) {
      HighLight(row->transform());
      if (row->buttonClaim.IsPresent()) ShowHand(row->buttonClaim->transform());
    }
  }
}

void PopupAchievement::OnShowAchievement() {
  // The list is attached and animated on the first visit only; later visits just make it visible
  // again.
  if (listAttached_ || !scroller.IsPresent()) return;
  listAttached_ = true;
  scroller->Delegate = this;
  RefreshAchievementData();
  StartCoroutine(ListOpening(), "ListOpening");
}

void PopupAchievement::RefreshAchievementData() {
  AchievementManager& manager = AchievementManager::Instance();
  // Sorted before the pointers are collected, because a data index has to follow the sorted order.
  // `_data` points into the manager's own list, so it has to be rebuilt when that list changes.
  manager.OnSort();
  _data.clear();
  for (auto& a : manager.achievements) _data.push_back(&a);
  if (scroller.IsPresent()) scroller->ReloadData();
}

int PopupAchievement::GetNumberOfCells(engine::ScrollView&) { return int(_data.size()); }
float PopupAchievement::GetCellViewSize(engine::ScrollView&, int) { return kRowHeight; }

engine::GameObject* PopupAchievement::GetCellView(engine::ScrollView& view, int dataIndex) {
  if (!cellTemplate.IsPresent() || dataIndex < 0 || size_t(dataIndex) >= _data.size()) return nullptr;
  engine::GameObject* go = view.GetCellView(cellTemplate->gameObject());
  if (!go) return nullptr;
  go->name = "Cell " + std::to_string(dataIndex);
  go->SetActive(true);
  if (auto* row = go->GetComponent<CellAchievement>()) {
    engine::Ref<PopupAchievement> self = this;
    // Filled on each request, so the cell shows the record that now stands at this index. The
    // claim callback holds a Ref, as the row may report after the popup is gone.
    row->OnShow(_data[size_t(dataIndex)], this, [self](int id) {
      if (PopupAchievement* p = self.get()) p->OnAchievementClaimed(id);
    });
  }
  return go;
}

// Null when the view has no active cell at this index, which is normal for rows scrolled out of
// sight; callers have to expect it.
CellAchievement* PopupAchievement::Row(int dataIndex) const {
  if (!scroller.IsPresent()) return nullptr;
  engine::GameObject* go = scroller->ActiveCell(dataIndex);
  return go && go->activeInHierarchy() ? go->GetComponent<CellAchievement>() : nullptr;
}

engine::Routine PopupAchievement::ListOpening() {
  if (!scroller.IsPresent()) co_return;
  for (int i : scroller->ActiveDataIndices())
    if (CellAchievement* row = Row(i)) row->OnDisableAnim();
  if (objDontClick.IsPresent()) objDontClick->SetActive(true);
  // Rows without an active cell are skipped before the wait: with 5 of 40 rows on screen the
  // opening takes 0.5 s, not 4. Row is asked again on each pass because the list may change during
  // a wait.
  for (int i = 0; i < int(_data.size()); ++i) {
    CellAchievement* row = Row(i);
    if (!row) continue;
    row->OnOpen();
    co_await engine::Seconds(0.1);
  }
  if (objDontClick.IsPresent()) objDontClick->SetActive(false);
}

void PopupAchievement::FillDailyRows() {
  DailyQuestManager& quests = DailyQuestManager::Instance();
  // Step gives null for a slot whose record did not load, and Show receives that null.
  for (int i = 0; i < 3 && size_t(i) < cell.size(); ++i)
    if (CellDailyQuest* row = cell[size_t(i)].get()) row->Show(quests.Step(i), i, this);
  if (showDailyCellAnim) StartCoroutine(DailyOpening(), "DailyOpening");
}

engine::Routine PopupAchievement::DailyOpening() {
  for (auto& row : cell) {
    if (showDailyCellAnim && row.IsPresent()) row->OnOpen();
    co_await engine::Seconds(0.1);
  }
  // Cleared after the first opening, so later fills, after a swap or a tab change, refresh the
  // rows without replaying it.
  showDailyCellAnim = false;
}

void PopupAchievement::Update() {
  if (txtTime.IsPresent()) txtTime->text = DailyQuestManager::Instance().strTimeReset;
  // The spotlight test ignores presses made before TutorialStart has put up its highlight, half a
  // second after opening.
  if (TutorialStage(kTutorialDailyQuest) == 1 && spotlight_.IsPresent() &&
      (engine::Input::GetMouseButtonDown(0) || engine::Input::GetKeyDown(engine::Key::Escape)))
    DailyTutorialNext();
}

void PopupAchievement::OnShowMessage() {
  const int daily = DailyQuestManager::Instance().TotalQuestComplete();
  const int achievements = AchievementManager::Instance().TotalQuestComplete();
  if (objMessageDailyQuest.IsPresent()) objMessageDailyQuest->SetActive(daily > 0);
  if (txtMessageDailyQuest.IsPresent()) txtMessageDailyQuest->text = std::to_string(daily);
  if (objMessageAchievement.IsPresent()) objMessageAchievement->SetActive(achievements > 0);
  if (txtMessageAchievement.IsPresent()) txtMessageAchievement->text = std::to_string(achievements);
}

// ---- closing ----

void PopupAchievement::OnClose() {
  // A second close request would otherwise start another Closing routine beside the first.
  if (closingStarted_) return;
  closingStarted_ = true;
  Press("Btn_Close");
  for (auto* b : {&btnClose, &btnDailyQuest, &btnAchievement})
    if (b->IsPresent()) (*b)->interactable = false;
  AudioAssistant::Shot("PopupCloseButton");
  StartCoroutine(Closing(), "Closing");
}

void PopupAchievement::CloseThen(std::function<void()> then) {
  // Stored even when closing has already begun: OnClose then returns early, but the onClose
  // listener still picks up the newest follow-up.
  afterClose_ = std::move(then);
  OnClose();
}

// Plays the rows out from last to first, 0.1 s apart, so three daily rows delay Close by 0.3 s.
// Achievement rows without an active cell cost no time.
engine::Routine PopupAchievement::Closing() {
  if (objDontClick.IsPresent()) objDontClick->SetActive(true);
  if (!isAchievement) {
    for (int i = int(cell.size()) - 1; i >= 0; --i) {
      if (cell[size_t(i)].IsPresent()) cell[size_t(i)]->OnClose();
      co_await engine::Seconds(0.1);
    }
  } else {
    for (int i = int(_data.size()) - 1; i >= 0; --i) {
      CellAchievement* row = Row(i);
      if (!row) continue;
      row->OnClose();
      co_await engine::Seconds(0.1);
    }
  }
  Close();
}

// ---- the explanations ----

void PopupAchievement::HighLight(engine::Transform* target) {
  // One element is lifted at a time, so the previous one goes back first; a null target therefore
  // just clears the highlight.
  UnHighLight();
  if (!target) return;
  spotlight_ = target;
  if (objTutorialPanel.IsPresent()) objTutorialPanel->SetActive(true);
  engine::Canvas* lift = target->gameObject()->GetComponent<engine::Canvas>();
  if (!lift) {
    lift = target->gameObject()->AddComponent<engine::Canvas>();
    // Remembered only when the Canvas was added here, so UnHighLight doesn't destroy one the
    // element already had.
    lift_ = lift;
  }
  lift->overrideSorting = true;
  lift->sortingOrder = 99;
}

void PopupAchievement::UnHighLight() {
  if (engine::Canvas* lift = lift_.get()) {
    try {
      engine::GameObject::Destroy(lift);
    } catch (const std::exception& e) {
      engine::Log::Warn("PopupAchievement: a lifted element does not go back: {}", e.what());
    }
  }
  // Cleared even if the removal failed, so the next highlight doesn't try the same Canvas again.
  lift_ = nullptr;
  spotlight_ = nullptr;
}

void PopupAchievement::ShowHand(engine::Transform* target) {
  hand_ = target;
  if (target && parentScene.IsPresent()) parentScene->OnShowHand(target, {0, 0, 0});
}

void PopupAchievement::HideHand() {
  // With neither a hand nor a highlight of its own, the popup leaves the scene's hand alone;
  // closing passes through here even when no tutorial ran.
  if (!hand_.IsPresent() && !spotlight_.IsPresent()) return;
  hand_ = nullptr;
  if (parentScene.IsPresent()) parentScene->OnDisableHand();
}

// Stage 5 is the end: no handler here tests for it. UnHighLight leaves the panel active, so it is
// hidden separately.
void PopupAchievement::EndTutorial(const char* key) {
  UnHighLight();
  SetTutorialStage(key, 5);
  HideHand();
  if (objTutorialPanel.IsPresent()) objTutorialPanel->SetActive(false);
}

engine::Routine PopupAchievement::TutorialStart() {
  if (objDontClick.IsPresent()) objDontClick->SetActive(true);
  co_await engine::Seconds(0.5);
  if (objDontClick.IsPresent()) objDontClick->SetActive(false);
  // The daily tutorial goes first, but only on its own tab; with the popup opened on the
  // achievements, the other tutorial gets its turn.
  if (TutorialStage(kTutorialDailyQuest) == 1 && !isAchievement) {
    if (!cell.empty() && cell[0].IsPresent()) cell[0]->OnTutorial();
    HideHand();
    HighLight(tfContentDailyQuest.get());
    if (objTutorialNote.IsPresent()) objTutorialNote->SetActive(true);
  } else if (TutorialStage(kTutorialAchievement) == 1) {
    // The list stays disabled through the whole achievement tutorial; OnAchievementGo enables it
    // again.
    if (scroller.IsPresent()) scroller->SetEnabled(false);
    if (objDontClick.IsPresent()) objDontClick->SetActive(true);
    SetTutorialStage(kTutorialAchievement, 2);
    if (btnAchievement.IsPresent()) {
      HighLight(btnAchievement->transform());
      ShowHand(btnAchievement->transform());
    }
  }
}

void PopupAchievement::DailyTutorialNext() {
  if (TutorialStage(kTutorialDailyQuest) != 1) return;
  if (objTutorialNote.IsPresent()) objTutorialNote->SetActive(false);
  // From stage 1 to 2: the highlight narrows from the whole daily content to row 0, and the hand
  // asks for its claim.
  SetTutorialStage(kTutorialDailyQuest, 2);
  if (!cell.empty() && cell[0].IsPresent()) HighLight(cell[0]->transform());
  ShowHand(tfButtonClaim.get());
}

void PopupAchievement::OnDailyClaimed() {
  // Claims outside the tutorial end here. At stage 2 the claim of row 0 leads on to row 1 and its
  // remove button.
  if (TutorialStage(kTutorialDailyQuest) != 2) return;
  if (objDontClick.IsPresent()) objDontClick->SetActive(true);
  HideHand();
  SetTutorialStage(kTutorialDailyQuest, 3);
  if (cell.size() > 1 && cell[1].IsPresent()) HighLight(cell[1]->transform());
  ShowHand(tfButtonRemove.get());
  if (objDontClick.IsPresent()) objDontClick->SetActive(false);
}

void PopupAchievement::OnDailySwapped() {
  // Reached through OnQuestRemoved after every swap; only at stage 3 does it lead on to the Go
  // button.
  if (TutorialStage(kTutorialDailyQuest) != 3) return;
  SetTutorialStage(kTutorialDailyQuest, 4);
  if (objDontClick.IsPresent()) objDontClick->SetActive(true);
  HideHand();
  ShowHand(tfButtonGo.get());
  if (objDontClick.IsPresent()) objDontClick->SetActive(false);
}

// True tells the caller that this press ended the tutorial; at any other stage nothing changes.
bool PopupAchievement::OnDailyGo() {
  if (TutorialStage(kTutorialDailyQuest) != 4) return false;
  EndTutorial(kTutorialDailyQuest);
  return true;
}

void PopupAchievement::OnAchievementClaimed(int) {
  // The refresh sorts and reloads the list first, so Row(2) below is the third row after the
  // claim, not before it.
  RefreshAchievementData();
  if (TutorialStage(kTutorialAchievement) != 3) return;
  CellAchievement* row = Row(2);
  // If that row is not active, the stage stays 3 and the next claim tries again.
  if (!row) return;
  if (objDontClick.IsPresent()) objDontClick->SetActive(true);
  SetTutorialStage(kTutorialAchievement, 4);
  HighLight(row->transform());
  if (row->buttonGo.IsPresent()) ShowHand(row->buttonGo->transform());
  if (objDontClick.IsPresent()) objDontClick->SetActive(false);
}

bool PopupAchievement::OnAchievementGo() {
  if (TutorialStage(kTutorialAchievement) != 4) return false;
  EndTutorial(kTutorialAchievement);
  if (scroller.IsPresent()) scroller->SetEnabled(true);
  return true;
}
