// The daily quests and achievements fed by real levels: a tap on the board, the end popup's
// report, the banners it queues shown one after another in the game scene and, after the change
// of scene, in the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>

#include "board/contents/IChip.h"
#include "board/contents/ISlotContent.h"
#include "board/slots/Slot.h"
#include "flow/scenes/game/RoadGame.h"
#include "flow/scenes/menu/MenuScene.h"
#include "retention/achievements/AchievementManager.h"
#include "retention/notification/NotificationGame.h"
#include "retention/quests/DailyQuestManager.h"

namespace {

using Morvi::Notification::NotificationGame;
using Morvi::Quest::EQuest;

class LevelQuests : public morvi_test::RoadGame {
 protected:
  DailyQuestManager& quests() { return DailyQuestManager::Instance(); }
  void PutQuest(int slot, int record) {
    // The records load a frame each after the tables; the first load draws the slots.
    for (int i = 0; i < 120 && !quests().isInit; ++i) Step();
    ASSERT_TRUE(quests().isInit);
    engine::PlayerPrefs::SetInt(DailyQuestManager::kSaveIDQuests[slot], record);
    quests().IDQuests[size_t(slot)] = record;
  }
  NotificationGame* Banner() {
    BaseScene* s = Scene();
    return s ? dynamic_cast<NotificationGame*>(s->notificationGame.get()) : nullptr;
  }
  // Paints a connected group of `count` chips green and every other chip red; the group's first
  // slot.
  int2 PaintGreenGroup(int count) {
    std::vector<Slot*> chips;
    for (auto& [pos, ref] : Slot::all)
      if (ref && ref->chip()) chips.push_back(ref.get());
    std::sort(chips.begin(), chips.end(), [](Slot* a, Slot* b) {
      return std::pair(a->position.y, a->position.x) < std::pair(b->position.y, b->position.x);
    });
    EXPECT_GE(int(chips.size()), count);
    std::set<std::pair<int, int>> group;
    std::deque<int2> open{chips.front()->position};
    while (!open.empty() && int(group.size()) < count) {
      const int2 at = open.front();
      open.pop_front();
      Slot* s = Slot::HasSlot(at);
      if (!s || !s->chip() || !group.insert({at.x, at.y}).second) continue;
      for (int2 d : {int2{1, 0}, int2{-1, 0}, int2{0, 1}, int2{0, -1}}) open.push_back(int2{at.x + d.x, at.y + d.y});
    }
    EXPECT_EQ(int(group.size()), count);
    for (Slot* s : chips)
      ISlotContent::Repaint(s->chip(), group.count({s->position.x, s->position.y}) ? ItemColor::Green : ItemColor::Red);
    return chips.front()->position;
  }
  // One tap on `at` with the level's last move, the offer declined: the lose popup reports.
  void LastTapThenLose(int2 at) {
    SessionInfo::current->SetMovesCount(1);
    Run({"tap " + std::to_string(at.x) + " " + std::to_string(at.y), "until popup PopupOutOfMoves 20", "wait 0.5",
         "back", "until popup PopupLose 10", "wait 0.2"});
  }
  int Greens() const {
    const auto& log = SessionInfo::current->achievedItemList;
    return int(std::count(log.begin(), log.end(), ItemID::Green_SimpleChip));
  }
};

TEST_F(LevelQuests, OneTapOfThirtyGreenChipsAddsThirtyToMatchGreenAndToClearGreen) {
  Enter(1);
  PutQuest(0, 0);  // match green chips
  PutQuest(1, 9);  // clear green chips
  PutQuest(2, 8);  // colour bombs
  PlayUntilFirstTap();
  LastTapThenLose(PaintGreenGroup(30));
  ASSERT_EQ(Greens(), 30);
  EXPECT_EQ(quests().Step(0)->Scored(), 30);
  EXPECT_EQ(quests().Step(1)->Scored(), 30);
  // A group of 30 leaves a colour bomb: the created-items log reaches the bombs' quest.
  EXPECT_EQ(quests().Step(2)->Scored(), 1);
}

TEST_F(LevelQuests, BelowTheUnlockLevelTheSameTapCountsNothing) {
  Enter(1, 100, 5, 2, /*playerLevel=*/3);
  PutQuest(0, 0);
  PlayUntilFirstTap();
  LastTapThenLose(PaintGreenGroup(30));
  ASSERT_EQ(Greens(), 30);
  EXPECT_EQ(quests().Step(0)->Scored(), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("level.fail.1", 0), 0);
}

TEST_F(LevelQuests, ThreeGoalsShowThreeBannersLastFirstOneAfterAnotherAndTheRestWaitForTheMenu) {
  Enter(1);
  PutQuest(0, 0);
  PutQuest(1, 9);
  PutQuest(2, 0);
  for (int slot = 0; slot < 3; ++slot) quests().Step(slot)->ScoreRequire = 10;
  GameManager::instance()->stackNotification.clear();
  PlayUntilFirstTap();
  LastTapThenLose(PaintGreenGroup(30));
  // Each green chip counts for the matches (slots EASY and HARD), then for the clears (slot
  // NORMAL): the tenth reaches all three goals, NORMAL's last. The last reached shows first.
  NotificationGame* banner = Banner();
  ASSERT_NE(banner, nullptr);
  ASSERT_NE(banner->data(), nullptr);
  EXPECT_EQ(banner->data()->step, 1);
  EXPECT_EQ(GameManager::instance()->stackNotification.size(), 2u);
  EXPECT_FALSE(banner->txtDesc->text.empty());
  // The next one waits for the end of the banner's clip (3 s, 180 frames).
  std::vector<int> shown{1};
  int frames = 0;
  for (; frames < 60 * 5 && shown.size() < 2; ++frames) {
    Step();
    if (banner->data() && banner->data()->step != shown.back()) shown.push_back(banner->data()->step);
  }
  // The first showed 0.2 s before the loop began.
  EXPECT_GE(frames, 180 - 12 - 2) << "a banner showed before the one before it ended";
  EXPECT_EQ(shown, (std::vector<int>{1, 2}));
  // Off to the menu while slot HARD's banner shows: slot EASY's record waits and the menu shows it.
  Run({"click BtnMenu", "wait 0.5", "until scene MenuScene"});
  ASSERT_EQ(GameManager::instance()->stackNotification.size(), 0u) << "the menu took the record at once";
  NotificationGame* menuBanner = Banner();
  ASSERT_NE(menuBanner, nullptr);
  ASSERT_NE(menuBanner->data(), nullptr);
  EXPECT_EQ(menuBanner->data()->step, 0);
  // The quests' badge counts the three goals to claim; Collect claims one on the banner.
  MenuScene* menu = MenuScene::Instance();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->objCircleQuest->activeSelf());
  EXPECT_EQ(menu->txtMsgCounterQuest->text, "3");
  const int coins = Count(ItemID::coin);
  menuBanner->btnCollect->onClick.Invoke();
  EXPECT_EQ(quests().Step(0)->State(), EQuest::COMPLETE);
  EXPECT_EQ(Count(ItemID::coin), coins + quests().Step(0)->ValueItems[0]);
  EXPECT_EQ(menu->txtMsgCounterQuest->text, "2");
  // Pressed again while the clip still runs: nothing more is paid.
  menuBanner->btnCollect->onClick.Invoke();
  EXPECT_EQ(Count(ItemID::coin), coins + quests().Step(0)->ValueItems[0]);
}

TEST_F(LevelQuests, AWinSetsTheMovesItTookAndItsGoalsShowBeforeTheUnlockItAnnounces) {
  // Level 6 won: the player reaches 7, where the achievements open.
  Enter(6, 100, 5, 2, /*playerLevel=*/6);
  GameManager::instance()->stackNotification.clear();
  PlayUntilFirstTap();
  Run({"tap best", "wait 1.5", "tap best", "wait 1.5"});
  Rule()->Complete();
  Run({"until popup PopupWin 60"});
  EXPECT_EQ(GameScene::Instance()->LastMoveCount, 2);
  EXPECT_FALSE(GameScene::Instance()->wonOnLastMove);
  // The banners as they show, until the queue is empty and the last one has ended.
  std::vector<std::pair<NotificationData::EType, int>> shown;
  std::string unlockText;
  for (int i = 0; i < 60 * 40; ++i) {
    Step();
    NotificationGame* banner = Banner();
    if (!banner || !banner->data()) continue;
    const auto seen = std::pair(banner->data()->etype, banner->data()->record);
    if (shown.empty() || shown.back() != seen) {
      shown.push_back(seen);
      if (seen.first == NotificationData::EType::UnlockFeature) unlockText = banner->txtDesc->text;
    }
    if (seen.first == NotificationData::EType::UnlockFeature) break;
  }
  ASSERT_FALSE(shown.empty());
  // Pushed first, shown last: the feature the win opened.
  EXPECT_EQ(shown.back().first, NotificationData::EType::UnlockFeature);
  EXPECT_NE(unlockText.find("Achievements"), std::string::npos) << unlockText;
  // The levels-won achievement reached its first tier (level 5) with this win of level 6.
  EXPECT_NE(std::find(shown.begin(), shown.end(), std::pair(NotificationData::EType::Achievement, 0)), shown.end());
}

}  // namespace
