#pragma once
// "Popups/PopupWin": counts the stars of the play and hands them on (star total, star chest),
// plays the victory sequence (stars, victory character, score count-up, piggy-bank filling,
// win-streak bar), announces newly unlocked features and offers Continue: an interstitial when
// one is due, then the start-booster popup of the next level. A double tap speeds the sequence
// up three times and makes the piggy and the streak bar jump to their end. The back key never
// closes it.
#include <string>
#include <tuple>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "flow/manager/GameManager.h"
#include "flow/popups/endgame/BasePopupEndGame.h"
#include "flow/popups/endgame/StarImageActivator.h"

class PopupGameWin : public BasePopupEndGame {
 public:
  static constexpr const char* kTemplate = "Popups/PopupWin";

  engine::Ref<engine::Label> txtScore;
  engine::Ref<engine::Button> btnButtonShare, btnButtonContinue;
  bool fromCurrentScore = true;
  bool filled = false;
  engine::Ref<engine::SkeletonAnimation> skelGraphStar;
  std::string animStarIdle = "idle", animStarStart = "start";
  std::vector<engine::Ref<engine::GameObject>> fxStarOpens;
  engine::Ref<engine::SkeletonAnimation> skelGraphVictory;
  std::string animVictoryStart = "start-victory", animVictory1 = "fun-victory", animVictory2 = "fun-victory2",
              animComplete2 = "start-victory2";
  engine::Ref<engine::GameObject> objFxVictoryFirework;
  int totalLoopVictoryAnim = 2;
  engine::Ref<engine::SkeletonAnimation> skelGraphPiggy;
  std::string animPiggyStart = "start", animPiggy1Sao = "1", animPiggy2Sao = "2", animPiggy3Sao = "3",
              animPiggyEnd = "end";
  engine::Ref<engine::Label> txtPiggyCoin;
  std::vector<std::string> skinPiggys;
  engine::Ref<engine::GameObject> objHotStreak;
  engine::Ref<engine::Animation> animHotStreak;
  engine::Ref<engine::Image> imgFillHotStreak;
  engine::Ref<engine::GameObject> objFxHotStreak;
  std::vector<engine::Ref<engine::GameObject>> objRewards;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(
        BasePopupEndGame::Fields(),
        std::tuple{
            Field("txtScore", &PopupGameWin::txtScore), Field("btnButtonShare", &PopupGameWin::btnButtonShare),
            Field("btnButtonContinue", &PopupGameWin::btnButtonContinue),
            Field("skelGraphStar", &PopupGameWin::skelGraphStar), Field("fxStarOpens", &PopupGameWin::fxStarOpens),
            Field("skelGraphVictory", &PopupGameWin::skelGraphVictory),
            Field("objFxVictoryFirework", &PopupGameWin::objFxVictoryFirework),
            Field("skelGraphPiggy", &PopupGameWin::skelGraphPiggy), Field("txtPiggyCoin", &PopupGameWin::txtPiggyCoin),
            Field("skinPiggys", &PopupGameWin::skinPiggys), Field("objHotStreak", &PopupGameWin::objHotStreak),
            Field("animHotStreak", &PopupGameWin::animHotStreak),
            Field("imgFillHotStreak", &PopupGameWin::imgFillHotStreak),
            Field("objFxHotStreak", &PopupGameWin::objFxHotStreak), Field("objRewards", &PopupGameWin::objRewards)});
  }

  // ---- runtime ----
  int _numStar = 0;
  int totalStar = 0;
  int countLoopVictoryAnim = 0;
  bool _firstEnableHotStreak = false, _firstEnablePiggyBank = false;
  bool _canSkip = false, _isSkip = false;
  double _clickTime = -1;
  // The moves the player used in the level, as the "complete a level in less than" count gets them.
  int movesUsed = 0;

  bool GetStar(StarType star);
  // The victory skin by language: English 1, Spanish 6, France 5, Italian 7, Japan 4, Korea 3,
  // Portuguese 2.
  static int GetSkinVictory(GameManager::Language language);
  void CheckUnlock();
  void ShowPiggy();
  void OnStarEvent(const std::string& name);
  void OnStarComplete(const std::string& name);
  void OnVictoryComPlete(const std::string& name);
  void OnPiggyEvent(const std::string& name);
  void OnPiggyComplete(const std::string& name);
  void OnContinue();
  // The double tap's speed-up (also what a test presses).
  void Skip();

  void Start() override;
  void Update() override;
  engine::Routine OnQuestComplete() override;
  void FillLevelEndReport(LevelEndReport& report) override;

 private:
  engine::Routine VictoryOpening();
  engine::Routine ScoreCountUp();
  engine::Routine IEShowHotStreak();
  void IEShowButton();
  void AddPiggyCoins(int coins);
  int PiggyCoins() const;
  int PiggyCapacity() const;
  void RefreshPiggyLabel();
  bool buttonsShown_ = false;
};
