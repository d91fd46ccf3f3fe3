#pragma once
// The menu: the ground of the current map with the vehicle on it, the Play button, the settings
// button and the feature buttons, and the top bar. After the splash screen it plays its opening
// (the background shows, the interface follows 2.35 s later or when the background's clip ends,
// whichever comes first); handlers do nothing until the start routine has finished (`isInit`).
// The back key closes the top popup, or opens the quit popup when none is open.
//
// The offers' buttons open their popups: the piggy bank (with its fill shown on the button), the
// membership and the free gift (shown while today's 40 coins are not collected and the player is
// one who never spent). The inbox button shows the number of items waiting on its badge. The win
// streak's button shows the running period's countdown; the lucky spin's button plays its notice
// while a spin is to be had; the daily gift's button shows while today's gift is not taken. The
// star chest and the level-reward chest are buttons of their own (retention/chests).
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "flow/scenes/BaseScene.h"
#include "flow/scenes/menu/ButtonCustom.h"
#include "flow/scenes/menu/ButtonPlay.h"
#include "flow/scenes/menu/GroundMenu.h"
#include "flow/scenes/menu/KhiCauMenu.h"

class MenuScene : public BaseScene {
 public:
  static constexpr const char* kSceneName = "MenuScene";
  static constexpr float kShowUiDelay = 2.35f;

  engine::Ref<engine::Animator> bgAnimation, uiAnimation;
  std::vector<engine::Ref<GroundMenu>> groundMenus;  // patterns, one per map
  engine::Ref<engine::Transform> groundParent;
  engine::Ref<KhiCauMenu> khiCau;
  engine::Ref<engine::Button> btnSetting, btnStart;
  engine::Ref<ButtonPlay> btnStartAnim;
  engine::Ref<engine::GameObject> objCircleSetting;
  engine::Ref<engine::Label> txtSettingCounter, number;
  engine::Ref<engine::UIRect> rectTopUI, rectLeftUI, rectRightUI, rectBottomUI;
  // ---- the offers' buttons ----
  engine::Ref<ButtonCustom> btnPiggy, btnReward;
  engine::Ref<engine::Button> btnVipMember;
  engine::Ref<engine::Button> btnTournament;
  engine::Ref<engine::Label> txtPiggyCoin;
  engine::Ref<engine::Image> imgFillPiggy;
  // ---- the quests' button and its badge (daily quests and achievements to claim) ----
  engine::Ref<ButtonCustom> btnQuest;
  engine::Ref<engine::GameObject> objCircleQuest;
  engine::Ref<engine::Label> txtMsgCounterQuest;
  // ---- the inbox's button and its badge (items waiting) ----
  engine::Ref<engine::Button> btnInbox;
  engine::Ref<engine::GameObject> objCircleInbox;
  engine::Ref<engine::Label> txtMsgCounter;
  // ---- the album's button (the puzzle collection) ----
  engine::Ref<ButtonCustom> btnAlbum;
  // ---- the star leaderboard's button ----
  engine::Ref<engine::Button> btnLeaderboard;
  // ---- the win streak, the lucky spin and the daily gift ----
  engine::Ref<ButtonCustom> btnHotStreak, btnSpin, btnDaily;
  engine::Ref<engine::GameObject> objHotStreak;
  engine::Ref<engine::Label> txtHotStreak;
  engine::Ref<engine::Animator> animSpinNotice;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(
        BaseScene::Fields(),
        std::tuple{Field("bgAnimation", &MenuScene::bgAnimation), Field("uiAnimation", &MenuScene::uiAnimation),
                   Field("groundMenus", &MenuScene::groundMenus), Field("groundParent", &MenuScene::groundParent),
                   Field("khiCau", &MenuScene::khiCau), Field("btnSetting", &MenuScene::btnSetting),
                   Field("btnStart", &MenuScene::btnStart), Field("btnStartAnim", &MenuScene::btnStartAnim),
                   Field("objCircleSetting", &MenuScene::objCircleSetting),
                   Field("txtSettingCounter", &MenuScene::txtSettingCounter), Field("number", &MenuScene::number),
                   Field("rectTopUI", &MenuScene::rectTopUI), Field("rectLeftUI", &MenuScene::rectLeftUI),
                   Field("rectRightUI", &MenuScene::rectRightUI), Field("rectBottomUI", &MenuScene::rectBottomUI)},
        std::tuple{Field("btnPiggy", &MenuScene::btnPiggy), Field("btnReward", &MenuScene::btnReward),
                   Field("btnVipMember", &MenuScene::btnVipMember), Field("btnTournament", &MenuScene::btnTournament),
                   Field("txtPiggyCoin", &MenuScene::txtPiggyCoin), Field("imgFillPiggy", &MenuScene::imgFillPiggy)},
        std::tuple{Field("btnQuest", &MenuScene::btnQuest), Field("objCircleQuest", &MenuScene::objCircleQuest),
                   Field("txtMsgCounterQuest", &MenuScene::txtMsgCounterQuest),
                   Field("btnAlbum", &MenuScene::btnAlbum)},
        std::tuple{Field("btnInbox", &MenuScene::btnInbox), Field("objCircleInbox", &MenuScene::objCircleInbox),
                   Field("txtMsgCounter", &MenuScene::txtMsgCounter),
                   Field("btnLeaderboard", &MenuScene::btnLeaderboard),
                   Field("btnHotStreak", &MenuScene::btnHotStreak), Field("btnSpin", &MenuScene::btnSpin),
                   Field("btnDaily", &MenuScene::btnDaily), Field("objHotStreak", &MenuScene::objHotStreak),
                   Field("txtHotStreak", &MenuScene::txtHotStreak),
                   Field("animSpinNotice", &MenuScene::animSpinNotice)});

  }

  engine::Ref<GroundMenu> groundMenu;  // the ground shown
  bool isRunOpen = false;

  static MenuScene* Instance();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnSetupIphoneX() override;

  // ---- handlers ----
  void OnStart();
  void OnSetting();
  void OnShowSettingCounter();
  // ---- the offers ----
  void OnShowPiggy();
  void OnShowVipMember();
  // The tournament popup: the group's ranking and the join button.
  void OnTournament();
  // The free-gift button; when the popup closes the button's visibility is evaluated again.
  void OnReward();
  // The level entry when the free-gift button is hidden, else the free-gift popup.
  void OnShowVideo();
  // The piggy bank's coins and fill on its button, once it is unlocked.
  void ShowPiggyBank();
  // Shown while today's free gift is not collected and the player never spent.
  void CheckFreeGift();
  // ---- the quests ----
  // The badge shows the daily quests and achievement tiers to claim, hidden at 0.
  void ShowMsgQuest();
  // The quests' button: opens the challenge popup where the game has it.
  void OnChallenge();
  // ---- the inbox ----
  // The badge shows the number of items waiting, hidden at 0.
  void OnShowMsgInbox();
  // The inbox button: opens the inbox once the menu has started.
  void OnShowInbox();
  // The leaderboard button: the star leaderboard popup, darkened.
  void OnLeaderboard();
  // The album's button: the puzzle popup while a picture is collected, else the challenge popup.
  void OnAlbum();
  // The menu's part of the daily-quest and achievement explanations: at the level a feature
  // opens, its first step (stage 1) points at the quests' button. True when one started.
  bool CheckQuestTutorials();
  // Time from the start of the background's show clip to the interface's show clip: the delay,
  // or the clip's length when it is shorter.
  static float ShowUiAfter(float backgroundClipLength);
  // ---- the win streak, the lucky spin and the daily gift ----
  void OnBtnHotStreak();
  // The streak badge with the period's countdown while one runs, hidden otherwise.
  void ShowHotStreak();
  void ShowTimeHotStreak(std::int64_t nowSeconds);
  void OnOpenSpin();
  // From the spin's unlock level: the notice plays "Run" while no cool-down runs, else "Idle"
  // (once no feature-unlock clip plays).
  void CheckSpinNotice();
  // The daily gift's button shows while today's gift is not taken.
  void CheckDaily();
  void OnDailyGift();

  static void Register();

 private:
  enum class Opening { None, FromSplash, MapChange };
  void ShowGround();
  engine::Routine StartRoutine();
  engine::Routine OpeningRoutine();
  engine::Routine MapChangeRoutine();
  engine::Routine ShowUiWithBackground();
  void MakeGround(int map, GroundMenu::EAnim anim);
  void PlayUi(bool show);

  Opening opening_ = Opening::None;
  int questListener_ = -1;
  int inboxListener_ = -1;
  int secondListener_ = -1;
  bool spinCooling_ = false;
  engine::Routine SpinNoticeRoutine();
  static inline engine::Ref<MenuScene> instance_;
};
