// The road through a level in the real game: the start-booster popup, the game scene's pause,
// quit and back key, the out-of-moves offer and the end popups, booted headless and driven by the
// commands of the game's scripts.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/design/LevelDesign.h"
#include "board/session/GameState.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/LocalRemoteConfig.h"
#include "engine/services/RemoteConfig.h"
#include "flow/data/DataLoader.h"
#include "flow/manager/GameManager.h"
#include "flow/popups/endgame/PopupGameWin.h"
#include "flow/popups/game/PopupOutOfMove.h"
#include "flow/scenes/game/PopupPause.h"
#include "flow/scenes/game/RoadGame.h"
#include "kit/profile/PiggyBankProfile.h"
#include "kit/time/TrueTime.h"
#include "rule/boosters/BoosterAssistant.h"

namespace {

using morvi_test::RoadGame;

// Paths of the first three tiles in the start-booster popup, in the form the click command takes.
// The rainbow tile belongs to LightningBombStartBooster: with none in stock, a click on it opens
// the buy offer instead of choosing it.
const char* kRocketTile = "Tiles/Tile0/Button";
const char* kBombTile = "Tiles/Tile1/Button";
const char* kRainbowTile = "Tiles/Tile2/Button";

// ---- start boosters ----

struct ExitCase {
  // Becomes the last part of the test's name, so gtest accepts only letters, digits and
  // underscores here.
  const char* name;
  // The script lines that leave the popup, run with the rocket and the bomb already chosen.
  std::vector<std::string> lines;
};

class StartBoosterExit : public RoadGame, public testing::WithParamInterface<ExitCase> {};

// Choosing a booster takes it from the inventory at the click, and leaving without playing must
// put it back. Each count goes 2, 1, 2: a refund left out would end at 1 and one made twice at 3.
TEST_P(StartBoosterExit, ReturnsEachChosenBoosterExactlyOnce) {
  Enter(1);
  // With none in stock the rainbow tile leads to the buy offer, which the third case needs. It
  // also shows that the refund gives back only what was chosen, since this count must still be 0
  // at the end.
  User().inventory.Set(ItemID::LightningBombStartBooster, 0);
  Run({std::string("click ") + kRocketTile, std::string("click ") + kBombTile});
  EXPECT_EQ(Count(ItemID::RocketStartBooster), 1);
  EXPECT_EQ(Count(ItemID::BombStartBooster), 1);
  Run(GetParam().lines);
  // Closing the popup of a level entered directly goes to the menu.
  Run({"wait 1.5", "until scene MenuScene"});
  EXPECT_EQ(Count(ItemID::RocketStartBooster), 2);
  EXPECT_EQ(Count(ItemID::BombStartBooster), 2);
  EXPECT_EQ(Count(ItemID::LightningBombStartBooster), 0);
  // The pending list is what a later start refunds from, so an entry left here would be given back
  // a second time.
  EXPECT_TRUE(User().pendingStartBoosters.empty());
  EXPECT_TRUE(GameManager::instance()->listItemIDBooster.empty());
  EXPECT_FALSE(PendingLife());
}

// In the last case the first BtnClose shuts the buy offer on top, and after the wait the second
// one shuts the booster popup beneath it.
INSTANTIATE_TEST_SUITE_P(Exits, StartBoosterExit,
                         testing::Values(ExitCase{"CloseButton", {"click BtnClose"}}, ExitCase{"BackKey", {"back"}},
                                         ExitCase{"AfterTheBuyOffer",
                                                  {std::string("click ") + kRainbowTile, "until popup PopupBuyItem",
                                                   "click BtnClose", "wait 1", "click BtnClose"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second click on a chosen tile undoes the choice. The pending entry has to go together with the
// refund, or the same rocket would come back again at the next start.
TEST_F(RoadGame, UnchoosingGivesTheBoosterBackAtOnce) {
  Enter(1);
  Run({std::string("click ") + kRocketTile});
  EXPECT_EQ(Count(ItemID::RocketStartBooster), 1);
  Run({std::string("click ") + kRocketTile});
  EXPECT_EQ(Count(ItemID::RocketStartBooster), 2);
  EXPECT_TRUE(User().pendingStartBoosters.empty());
}

// Starting the level turns the choice into a real spend: the pending list is emptied without a
// refund, so the rocket stays at 1.
TEST_F(RoadGame, PlayKeepsTheBoostersSpentAndMakesTheLifePending) {
  Enter(1);
  Run({std::string("click ") + kRocketTile});
  PlayUntilFirstTap();
  Run({"wait 3"});
  EXPECT_EQ(Count(ItemID::RocketStartBooster), 1);
  EXPECT_TRUE(PendingLife());
  EXPECT_TRUE(User().pendingStartBoosters.empty());
  EXPECT_TRUE(GameManager::instance()->listItemIDBooster.empty());
  // The life is only marked as pending here; the count drops from 5 when the level is lost or quit
  // after a move.
  EXPECT_EQ(Count(ItemID::life), 5);
}

TEST_F(RoadGame, ASelectionCutShortByTheEndOfTheRunComesBackAtTheNextStartOnce) {
  Enter(1);
  Run({std::string("click ") + kRocketTile});
  // The run ends here: what the store holds is all the next start sees.
  pugi::xml_document stored = User().Serialize();
  std::unique_ptr<CurrentUser> next = CurrentUser::Deserialize(stored.child("user"));
  // The store holds both halves of the choice, the lowered count of 1 and the pending entry that
  // explains it. Losing the entry would lose the booster.
  ASSERT_EQ(next->pendingStartBoosters, std::vector<ItemID>{ItemID::RocketStartBooster});
  EXPECT_EQ(next->Item(ItemID::RocketStartBooster), 1);
  EXPECT_TRUE(next->RefundPendingStartBoosters());
  EXPECT_EQ(next->Item(ItemID::RocketStartBooster), 2);
  // The first refund emptied the list, so the second finds nothing, says so by returning false,
  // and the count stays at 2 instead of growing to 3.
  EXPECT_FALSE(next->RefundPendingStartBoosters());
  EXPECT_EQ(next->Item(ItemID::RocketStartBooster), 2);
}

// ---- the game scene ----

TEST_F(RoadGame, TheAppClockAndItsTasksRunOnInTheLevel) {
  Enter(1);
  PlayUntilFirstTap();
  // A fatal failure inside a helper returns only from that helper, so the test has to stop itself
  // before it relies on a running level.
  if (HasFatalFailure()) return;
  // The lives refill is still the clock's to run.
  ASSERT_TRUE(TrueTime::IsKnown());
  const std::shared_ptr<ScheduledTask> lives = User().lifeSystem;
  // The search compares shared pointers, so it finds this very life system and not merely one with
  // equal contents.
  EXPECT_NE(std::find(TrueTime::tasks.begin(), TrueTime::tasks.end(), lives), TrueTime::tasks.end());
  // Unlimited lives bought in the level count from now.
  User().lifeSystem->SetUnlimitedLives(2, 0);
  // The tolerance of 0.01 hour is 36 seconds, ample for the time between the two calls.
  EXPECT_NEAR(User().lifeSystem->GetUnlimitedHours(), 2, 0.01);
}

TEST_F(RoadGame, QuitBeforeTheFirstMoveKeepsTheLife) {
  Enter(1);
  PlayUntilFirstTap();
  // While the pause panel is up the game's time stands still: frames pass, not game time.
  Run({"click BtnPause"});
  Step(60);
  EXPECT_EQ(engine::Time::timeScale, 0);
  Run({"click PopupPause/Panel/BtnQuit", "wait 0.5", "until scene MenuScene"});
  // No move was made, so the pending mark is dropped and the count is left at 5.
  EXPECT_EQ(Count(ItemID::life), 5);
  EXPECT_FALSE(PendingLife());
}

// One move is enough to make quitting cost a life. The confirmation is first closed and then
// accepted, so the final 4 also shows that the cancelled attempt took nothing.
TEST_F(RoadGame, QuitAfterAMoveAsksAndThenTakesTheLife) {
  Enter(1);
  PlayUntilFirstTap();
  Run({"tap best", "wait 3", "click BtnPause"});
  Step(60);
  Run({"click PopupPause/Panel/BtnQuit", "until popup PopupQuitGame"});
  // Closing the confirmation brings the pause panel back.
  Run({"click PopupQuitGame/BtnClose"});
  Step(90);
  // Closing the confirmation must not resume the level underneath, so the pause is still on a
  // second and a half later.
  EXPECT_TRUE(GameScene::Instance()->isPause);
  Run({"click PopupPause/Panel/BtnQuit", "until popup PopupQuitGame", "click PopupQuitGame/BtnQuit", "wait 0.5",
       "until scene MenuScene"});
  EXPECT_EQ(Count(ItemID::life), 4);
  EXPECT_FALSE(PendingLife());
  EXPECT_GE(User().sessions.Find(1)->totalCount, 1);
}

TEST_F(RoadGame, RetryWithoutALifeOpensTheOutOfLifePathAndNoLevel) {
  // 100 coins and a single life, so the one defeat brings the count to 0 and the retry has nothing
  // to spend.
  Enter(1, 100, 1);
  PlayUntilFirstTap();
  Rule()->Fail();
  Run({"until popup PopupLose", "wait 0.5"});
  EXPECT_EQ(Count(ItemID::life), 0);
  EXPECT_FALSE(PendingLife());
  // Kept only to compare addresses: a retry that started a level would put another session in its
  // place.
  const SessionInfo* lost = SessionInfo::current.get();
  // The game asks for the out-of-life popup, and it opens.
  std::vector<std::string> asked;
  // The sink writes to a local vector, so it has to be taken out again before the test returns.
  engine::Log::SetSink([&](engine::LogLevel, const std::string& line) {
    if (line.find("Popups/PopupOutOfLife") != std::string::npos) asked.push_back(line);
  });
  Run({"click BtnRetry", "wait 4"});
  engine::Log::SetSink({});
  EXPECT_FALSE(asked.empty());
  EXPECT_TRUE(IsOpen("PopupOutOfLife"));
  EXPECT_FALSE(IsOpen("PopupSelectBooster"));
  EXPECT_EQ(SessionInfo::current.get(), lost);
  EXPECT_EQ(Count(ItemID::life), 0);
}

// The life goes once, when the level is lost. Neither the back key on the lose popup nor the way
// to the menu may take another, which would show as 3.
TEST_F(RoadGame, ALostLevelTakesExactlyOneLife) {
  Enter(1);
  PlayUntilFirstTap();
  Rule()->Fail();
  Run({"until popup PopupLose", "wait 3", "back", "wait 1"});
  EXPECT_EQ(Count(ItemID::life), 4);
  // The level has ended: the back key leaves the lose popup alone.
  EXPECT_TRUE(IsOpen("PopupLose"));
  Run({"click BtnMenu", "wait 0.5", "until scene MenuScene"});
  EXPECT_EQ(Count(ItemID::life), 4);
}

// The steps share one level and build on each other: each must leave the scene unpaused for the
// next. Since an unclaimed back key opens the pause panel, a false isPause after a press shows
// that the key was used up or ignored.
TEST_F(RoadGame, TheBackKeyLadder) {
  Enter(1);
  PlayUntilFirstTap();
  GameScene& scene = *GameScene::Instance();
  // Pause panel up: closes it.
  Run({"back"});
  Step(30);
  ASSERT_TRUE(scene.isPause);
  Run({"back"});
  Step(60);
  EXPECT_FALSE(scene.isPause);
  EXPECT_EQ(engine::Time::timeScale, 1);
  // A level tutorial showing: nothing.
  scene.isTutShowing = true;
  Run({"back", "wait 0.5"});
  EXPECT_FALSE(scene.isPause);
  // Cleared again, because while it is set the back key does nothing and the steps below would
  // fail.
  scene.isTutShowing = false;
  // A booster aiming: cancels it.
  std::string error;
  ASSERT_TRUE(BoosterAssistant::QueueStartBoosters("BreakSquareBooster", error)) << error;
  // Aiming begins some frames after the booster is queued; the loop gives it at most 300 frames,
  // five seconds.
  for (int i = 0; i < 60 * 5 && !BoosterAssistant::main()->isRunning; ++i) Step();
  ASSERT_TRUE(BoosterAssistant::main()->isRunning);
  Run({"back"});
  for (int i = 0; i < 60 * 5 && BoosterAssistant::main()->isRunning; ++i) Step();
  EXPECT_FALSE(BoosterAssistant::main()->isRunning);
  EXPECT_FALSE(scene.isPause);
  // The offer open: closes it (a decline), and the level is lost.
  Run({"wait 2"});
  // With one move left, the next tap uses it up and brings the offer.
  SessionInfo::current->SetMovesCount(1);
  Run({"tap best", "until popup PopupOutOfMoves 20", "wait 0.5", "back", "until popup PopupLose 10"});
  EXPECT_FALSE(IsOpen("PopupOutOfMoves"));
  // The level ended: nothing.
  Run({"wait 2", "back", "wait 1"});
  EXPECT_TRUE(IsOpen("PopupLose"));
  EXPECT_FALSE(scene.isPause);
}

// Looks on both sides of the limit: still shown at 2.9 s, gone at 3.1 s.
TEST_F(RoadGame, TheLastMovesBannerStaysThreeSeconds) {
  Enter(1);
  PlayUntilFirstTap();
  GameScene& scene = *GameScene::Instance();
  scene.ShowLastMoveNoti();
  Run({"wait 2.9"});
  EXPECT_TRUE(scene.objLastMove->activeSelf());
  Run({"wait 0.2"});
  EXPECT_FALSE(scene.objLastMove->activeSelf());
}

// Both tables are static, so no game is booted. The order of the boosters counts too, because
// vectors compare element by element: streak level 1 gives the rocket first, level 2 gives it
// last.
TEST(GameSceneGifts, WinStreakAndMembershipTables) {
  using V = std::vector<ItemID>;
  const ItemID R = ItemID::RocketStartBooster, B = ItemID::BombStartBooster, L = ItemID::LightningBombStartBooster;
  EXPECT_EQ(GameScene::HotStreakGift(-1), V{});
  EXPECT_EQ(GameScene::HotStreakGift(0), V{R});
  EXPECT_EQ(GameScene::HotStreakGift(1), (V{R, B}));
  EXPECT_EQ(GameScene::HotStreakGift(2), (V{L, B, R}));
  // Checks both sides of each edge: nothing at 4, the rocket for 5 and 6, the bomb added from 7 to
  // 9, all three from 10 to 13, and nothing again at 14.
  const std::vector<std::pair<int, V>> vip = {{4, {}},     {5, {R}},        {6, {R}},        {7, {B, R}},
                                              {9, {B, R}}, {10, {L, B, R}}, {13, {L, B, R}}, {14, {}}};
  for (const auto& [losses, gift] : vip) EXPECT_EQ(GameScene::VipGift(losses), gift) << losses << " losses";
}

// ---- the out-of-moves offer ----

struct OfferCase {
  int counter, playerLevel;
  // The counter after the unlocks have limited it, and the price that follows from it.
  int clamped, price;
  std::vector<ItemID> boosters;
  bool video;
};

// Puts in a small unlock table of its own, so the expected offers do not depend on the game's
// data.
class OutOfMoveOffer : public testing::TestWithParam<OfferCase> {
 protected:
  void SetUp() override {
    // The table is static and shared by the whole process; without the copy put back in TearDown,
    // later tests would run with these levels.
    saved = DataLoader::dataUnlockFeatures;
    // By these levels a player at 10 has all three boosters, at 5 only the rocket and at 3 none.
    DataLoader::dataUnlockFeatures = {{"RocketCandy", 4}, {"BombCandy", 6}, {"RainbowCandy", 8}};
  }
  void TearDown() override { DataLoader::dataUnlockFeatures = saved; }
  nlohmann::ordered_json saved;
};

TEST_P(OutOfMoveOffer, PriceBoostersAndVideoByCounterAndUnlocks) {
  const OfferCase& c = GetParam();
  const PopupOutOfMove::Offer o = PopupOutOfMove::OfferFor(c.counter, c.playerLevel);
  EXPECT_EQ(o.counter, c.clamped);
  EXPECT_EQ(o.price, c.price);
  EXPECT_EQ(o.boosters, c.boosters);
  EXPECT_EQ(o.video, c.video);
}

const ItemID R = ItemID::RocketStartBooster, B = ItemID::BombStartBooster, L = ItemID::LightningBombStartBooster;
// The price doubles from 10 to 80 and then stays, though the counter itself runs on to 6. Locked
// boosters hold the counter back: at player level 5 a counter of 3 becomes 1, which gives a price
// of 20 and the rocket alone.
INSTANTIATE_TEST_SUITE_P(Offers, OutOfMoveOffer,
                         testing::Values(OfferCase{0, 10, 0, 10, {}, true}, OfferCase{1, 10, 1, 20, {R}, false},
                                         OfferCase{2, 10, 2, 40, {R, B}, false},
                                         OfferCase{3, 10, 3, 80, {R, B, L}, false},
                                         OfferCase{6, 10, 6, 80, {R, B, L}, false},
                                         // below the rocket's unlock level: always the first offer
                                         OfferCase{2, 3, 0, 10, {}, false},
                                         // the bomb not yet unlocked: at most the rocket
                                         OfferCase{3, 5, 1, 20, {R}, false}));

// The edge case of having just enough: 10 coins against the first price of 10 leave 0. The moves
// go from 0 to 5 at the click, before the popup has closed.
TEST_F(RoadGame, ExactlyThePriceBuysTheMovesAndTheLevelGoesOn) {
  Enter(1, 10);
  PlayUntilFirstTap();
  SessionInfo::current->SetMovesCount(1);
  Run({"tap best", "until popup PopupOutOfMoves 20", "wait 0.5"});
  auto* offer = dynamic_cast<PopupOutOfMove*>(Scene()->currentPopups().back());
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->offer.price, 10);
  EXPECT_TRUE(offer->btnVideo->gameObject()->activeSelf());
  Run({"click BtnBuy"});
  EXPECT_EQ(Count(ItemID::coin), 0);
  EXPECT_EQ(SessionInfo::current->GetMovesCount(), 5);
  Run({"wait 2.5"});
  EXPECT_FALSE(IsOpen("PopupOutOfMoves"));
  // The next offer in this level would start from counter 1, not from the first price again.
  EXPECT_EQ(GameScene::Instance()->OutOfMovesCounter(), 1);
  Run({"wait 1"});
  EXPECT_EQ(Rule()->GetMode(), PlayingMode::Wait);
}

// One coin short of the price of 10: no coins go, no moves come, and the popup stays open for
// another choice.
TEST_F(RoadGame, TooFewCoinsSpendNothingAndTheOfferStays) {
  Enter(1, 9);
  PlayUntilFirstTap();
  SessionInfo::current->SetMovesCount(1);
  Run({"tap best", "until popup PopupOutOfMoves 20", "wait 0.5", "click BtnBuy", "wait 1"});
  EXPECT_EQ(Count(ItemID::coin), 9);
  EXPECT_EQ(SessionInfo::current->GetMovesCount(), 0);
  EXPECT_TRUE(IsOpen("PopupOutOfMoves"));
}

// ---- the win ----

TEST_F(RoadGame, AOneStarWinFeedsAnUnlockedPiggyBankOneCoin) {
  Enter(2);  // a colour collection: won without the third star
  ProfileManager::piggyBankProfile->SetUnlocked(true);
  // Starts from an empty bank, so the coin counted at the end can only come from this win.
  ProfileManager::piggyBankProfile->SetPiggyCoin(0);
  PlayUntilFirstTap();
  SessionInfo::current->SetMovesCount(50);
  LevelDesign& design = *SessionInfo::current->design();
  // Any score earns the first star while the other two are out of reach, so the win has exactly
  // one star. The reference changes the session's own design.
  design.firstStarScore = 1;
  design.secondStarScore = design.thirdStarScore = 100000000;
  // At most 40 taps, which the 50 moves outlast, so the out-of-moves offer does not get in the
  // way.
  for (int i = 0; i < 40 && !IsOpen("PopupWin"); ++i) Run({"tap best", "wait 1.5"});
  Run({"until popup PopupWin 60"});
  ASSERT_FALSE(Scene()->currentPopups().empty());
  auto* win = dynamic_cast<PopupGameWin*>(Scene()->currentPopups().back());
  ASSERT_NE(win, nullptr);
  EXPECT_FALSE(PendingLife());
  Run({"wait 12", "back", "wait 1"});
  EXPECT_EQ(win->_numStar, 1);
  EXPECT_EQ(ProfileManager::piggyBankProfile->PiggyCoin(), 1);
  EXPECT_TRUE(IsOpen("PopupWin"));  // the back key never closes it
  EXPECT_TRUE(win->btnButtonContinue->gameObject()->activeSelf());
  EXPECT_EQ(Count(ItemID::life), 5);
}

// ---- the lose popup with an interstitial ----

TEST_F(RoadGame, RetryAfterAnInterstitialOpensTheBoostersTwoPointTwoSecondsAfterItCloses) {
  // Both local services are put in before Enter, so the game boots with them already in place.
  auto* remote = UseLocal<engine::services::RemoteConfig, engine::services::LocalRemoteConfig>();
  remote->SetActiveValue("show_inter", "1");
  auto* network = UseLocal<engine::services::AdNetwork, engine::services::LocalAdNetwork>();
  Enter(1);
  Run({"wait 1"});
  // The interstitial has to be ready before the level is lost, or the retry would have none to
  // show.
  ASSERT_TRUE(network->IsInterstitialReady());
  PlayUntilFirstTap();
  Rule()->Fail();
  Run({"until popup PopupLose", "wait 1", "click BtnRetry"});
  int frames = 0;
  // Both conditions are needed: showing() is also false before the interstitial opens, and the
  // count alone does not tell when it has closed.
  while (network->interstitialsShown == 0 || network->showing()) {
    Step();
    ASSERT_LT(++frames, 600);
  }
  int after = 0;
  while (!IsOpen("PopupSelectBooster")) {
    Step();
    ASSERT_LT(++after, 600);
  }
  // 2.2 s is 132 frames; the tolerance allows six frames either way.
  EXPECT_NEAR(after / 60.0, 2.2, 0.1);
}

}  // namespace
