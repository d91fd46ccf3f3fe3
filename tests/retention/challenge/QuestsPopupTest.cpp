// The quests popup over the booted game: the daily rows' buttons by state and the one swap, a
// daily claim paid through the reward-claim popup, an achievement claim doubled by a video (the
// tier's own reward untouched, only a reached tier paid), Go leading on once the popup has
// closed, and the daily-quest explanation's five stages.
#include <gtest/gtest.h>

#include "economy/items/PopupVideoX2.h"
#include "retention/RetentionFixture.h"
#include "retention/quests/PopupAchievement.h"

namespace {

using Morvi::Quest::CellAchievement;
using Morvi::Quest::CellDailyQuest;
using Morvi::Quest::EQuest;
using retention_test::RetentionFixture;

// Presses the buttons of the quests popup over a game booted at level 10 and follows what they
// lead to. States are set on the managers first, then OpenQuests picks the page and opens the
// popup. A claim travels from the row to the reward popup and is paid when that is collected, so
// the tests step frames between these and look the reward popup up afresh. The two explanation
// tests keep their stage in PlayerPrefs. Both forms of Shown count an unset reference as hidden.
bool Shown(const engine::Ref<engine::Button>& b) { return b.IsPresent() && b->gameObject()->activeInHierarchy(); }
bool Shown(const engine::Ref<engine::GameObject>& o) { return o.IsPresent() && o->activeInHierarchy(); }

class QuestsPopupTest : public RetentionFixture {
 protected:
  // The static flag must be set before Open, since it chooses the page: true for the daily quests,
  // false for the achievements. The second stepped afterwards lets the popup finish opening.
  PopupAchievement* OpenQuests(bool daily) {
    PopupAchievement::showQuest = daily;
    PopupAchievement* p = Open<PopupAchievement>();
    StepSeconds(1);
    return p;
  }
  // Null means that no reward popup is open, which the tests also use to prove that a claim was
  // refused.
  PopupVideoX2* RewardPopup() {
    for (Popup* p : scene()->currentPopups())
      if (auto* x2 = dynamic_cast<PopupVideoX2*>(p)) return x2;
    return nullptr;
  }
  bool IsOpen(const std::string& name) {
    for (const std::string& n : scene()->currentName())
      if (n.find(name) != std::string::npos) return true;
    return false;
  }
  // The reference points into the manager's list, which the popup sorts in place, so it must not
  // be kept across OpenQuests; call again or go by NumberID. A missing kind throws, as there is no
  // reference to return.
  Morvi::Quest::Achievement& ByKind(Morvi::Quest::ETypeAchievement kind) {
    for (auto& a : achievements().achievements)
      if (a.Type == int(kind)) return a;
    throw std::runtime_error("no achievement of that kind");
  }
};

TEST_F(QuestsPopupTest, DailyRowsShowTheButtonsOfTheirStateAndTheSwapGoesAfterItIsUsed) {
  Boot();
  StandAt(10);
  quests().Step(0)->SetState(EQuest::DOING);
  quests().Step(1)->SetState(EQuest::DONE);
  quests().Step(2)->SetState(EQuest::COMPLETE);
  PopupAchievement* popup = OpenQuests(true);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->cell.size(), 3u);
  // One line per row, in the order of the states set above: in progress offers Go and the swap,
  // reached offers the claim alone, and claimed shows the done mark alone.
  struct Want {
    bool go, claim, remove, done;
  } want[] = {{true, false, true, false}, {false, true, false, false}, {false, false, false, true}};
  for (int i = 0; i < 3; ++i) {
    CellDailyQuest& row = *popup->cell[size_t(i)];
    SCOPED_TRACE(i);
    EXPECT_EQ(Shown(row.btnGo), want[i].go);
    EXPECT_EQ(Shown(row.btnClaim), want[i].claim);
    EXPECT_EQ(Shown(row.btnRemove), want[i].remove);
    EXPECT_EQ(Shown(row.objDone), want[i].done);
  }
  EXPECT_TRUE(Shown(popup->objMessageDailyQuest)) << "one daily quest to claim";
  // Of the three rows just the DONE one counts; the COMPLETE one has been paid and leaves the
  // number at 1.
  EXPECT_EQ(popup->txtMessageDailyQuest->text, "1");

  const int before = quests().IDQuests[0];
  popup->cell[0]->btnRemove->onClick.Invoke();
  Step(2);
  EXPECT_NE(quests().IDQuests[0], before);
  EXPECT_FALSE(quests().IsReadyRemoveQuest());
  // The swap is shared by the rows: once used it is gone from the new quest in row 0 too, though a
  // quest in progress showed it before.
  for (auto& row : popup->cell) EXPECT_FALSE(Shown(row->btnRemove));
}

TEST_F(QuestsPopupTest, ADailyClaimPaysThroughTheRewardPopupOnlyForAReachedGoal) {
  Boot();
  StandAt(10);
  Morvi::Quest::Child& reached = *quests().Step(1);
  reached.SetState(EQuest::DONE);
  quests().Step(0)->SetState(EQuest::DOING);
  PopupAchievement* popup = OpenQuests(true);
  ASSERT_NE(popup, nullptr);
  // A row still in progress claims nothing, even when its button is pressed.
  popup->cell[0]->OnClaim();
  Step(3);
  EXPECT_EQ(RewardPopup(), nullptr);

  // The balances are read before the claim, so the checks below compare differences and do not
  // depend on what the player starts with.
  const int coins = user()->Item(ItemID::coin);
  // A paid daily quest also adds one to the achievement that counts completed daily quests.
  const int dailyDone = ByKind(Morvi::Quest::ETypeAchievement::COMPLETE_DAILYQUEST).ScoredAchievement();
  ASSERT_GT(reached.size(), 0u);
  const int reward = reached.ValueItems[0];
  popup->cell[1]->btnClaim->onClick.Invoke();
  Step(3);
  PopupVideoX2* x2 = RewardPopup();
  ASSERT_NE(x2, nullptr);
  EXPECT_EQ(reached.State(), EQuest::DONE) << "paid only when the reward popup closes";
  x2->OnCollect();
  StepSeconds(1.5);
  EXPECT_EQ(reached.State(), EQuest::COMPLETE);
  // The drawn quest decides the item, so the coin balance is compared just when the reward is
  // coins.
  if (ItemID(reached.IDItems[0]) == ItemID::coin) {
    EXPECT_EQ(user()->Item(ItemID::coin), coins + reward);
  }
  EXPECT_EQ(ByKind(Morvi::Quest::ETypeAchievement::COMPLETE_DAILYQUEST).ScoredAchievement(), dailyDone + 1);
  EXPECT_TRUE(Shown(popup->cell[1]->objDone));
  EXPECT_FALSE(Shown(popup->cell[1]->btnClaim));
}

TEST_F(QuestsPopupTest, AnAchievementClaimDoubledByAVideoLeavesTheTiersRewardAndListsReachedOnesFirst) {
  Boot();
  StandAt(10);
  // The popup sorts the list in place: the achievement is named by its number from here on.
  const int number = [&] {
    auto& a = ByKind(Morvi::Quest::ETypeAchievement::OPEN_PIGGY_BANK);
    // Marks the current tier as reached directly, without playing up to its goal.
    a.child().SetState(EQuest::DONE);
    return a.NumberID;
  }();
  auto& a = *achievements().ByNumber(number);
  // A copy, not a reference: it has to hold the undoubled amounts for the comparison after the
  // claim.
  const std::vector<std::int32_t> own = a.child().ValueItems;
  // The tier's index is kept because the claim moves the achievement on, after which child() gives
  // the next tier.
  const int tier = a.levelAchievement();
  PopupAchievement* popup = OpenQuests(false);
  ASSERT_NE(popup, nullptr);
  // Reached tiers first, then those in progress, then the fully claimed ones.
  int at = -1, last = 2;
  // The rank may fall or stay but never rise down the list: 2, 2, 1, 0 passes, while 2, 1, 2 fails
  // at index 2. Starting last at 2, the highest rank, lets any first row pass.
  for (size_t i = 0; i < popup->_data.size(); ++i) {
    const int rank = int(popup->_data[i]->child().State());  // COMPLETE 0, DOING 1, DONE 2
    EXPECT_LE(rank, last) << i;
    last = rank;
    if (popup->_data[i]->NumberID == number) at = int(i);
  }
  ASSERT_GE(at, 0);
  EXPECT_EQ(popup->_data[size_t(at)]->child().State(), EQuest::DONE);
  CellAchievement* row = popup->Row(at);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(Shown(row->objState[2])) << "the reached look with its Claim button";
  const Morvi::Quest::Child& t = popup->_data[size_t(at)]->child();

  std::map<ItemID, int> before;
  for (size_t i = 0; i < own.size(); ++i) before[ItemID(t.IDItems[i])] = user()->Item(ItemID(t.IDItems[i]));
  // Copied before the claim, because the references into the list may name another entry once it
  // is sorted again.
  const std::vector<std::int32_t> ids = t.IDItems;
  row->buttonClaim->onClick.Invoke();
  Step(3);
  PopupVideoX2* x2 = RewardPopup();
  ASSERT_NE(x2, nullptr);
  x2->OnX2();  // the local ad network rewards the video
  StepSeconds(1);
  // The doubling must have arrived before OnCollect, or the single amount would be paid and the
  // sums below would be off.
  ASSERT_TRUE(x2->doubled());
  x2->OnCollect();
  StepSeconds(2);
  auto& claimed = *achievements().ByNumber(number);
  EXPECT_EQ(claimed.childs[size_t(tier)].ValueItems, own) << "the tier's reward is not doubled in place";
  EXPECT_EQ(claimed.childs[size_t(tier)].State(), EQuest::COMPLETE);
  for (size_t i = 0; i < own.size(); ++i)
    if (ItemID(ids[i]) != ItemID::life) {
      // A tier that lists 50 of an item must raise it by 100. The sum holds for a tier that names
      // an item once.
      EXPECT_EQ(user()->Item(ItemID(ids[i])), before[ItemID(ids[i])] + 2 * own[i]);
    }
  // Its row, listed again with the next tier in progress, claims nothing more.
  const int coins = user()->Item(ItemID::coin);
  // The row is found again by number, since the claim may have moved it, and is skipped when the
  // list has no cell for it. OnClaim is called directly, so the refusal is the handler's own and
  // not that of a hidden button.
  for (size_t i = 0; i < popup->_data.size(); ++i)
    if (popup->_data[i]->NumberID == number)
      if (CellAchievement* again = popup->Row(int(i))) again->OnClaim();
  Step(3);
  EXPECT_EQ(RewardPopup(), nullptr);
  EXPECT_EQ(user()->Item(ItemID::coin), coins);
}

TEST_F(QuestsPopupTest, GoLeadsOnOnlyOnceThePopupHasClosed) {
  Boot();
  StandAt(10);
  quests().Step(0)->SetState(EQuest::DOING);
  PopupAchievement* popup = OpenQuests(true);
  ASSERT_NE(popup, nullptr);
  popup->cell[0]->btnGo->onClick.Invoke();
  // Three frames are enough for the press to be handled but not for the closing animation, so the
  // next popup must not be there yet.
  Step(3);
  EXPECT_FALSE(IsOpen("PopupSelectBooster")) << "the rows close first";
  StepSeconds(2);
  EXPECT_FALSE(IsOpen("PopupAchievement"));
  EXPECT_TRUE(IsOpen("PopupSelectBooster"));
}

TEST_F(QuestsPopupTest, TheDailyQuestExplanationMovesTheSpotlightAndTheHandThroughItsFiveStages) {
  Boot();
  StandAt(10);
  // A stored stage of 1 makes the popup run the explanation when it opens; the popup then writes
  // each later stage under the same key.
  engine::PlayerPrefs::SetInt(PopupAchievement::kTutorialDailyQuest, 1);
  quests().Step(0)->SetState(EQuest::DOING);
  quests().Step(1)->SetState(EQuest::DOING);
  PopupAchievement* popup = OpenQuests(true);
  ASSERT_NE(popup, nullptr);
  auto stage = [] { return engine::PlayerPrefs::GetInt(PopupAchievement::kTutorialDailyQuest, 0); };
  // Stage 1: the daily page under the spotlight; row 0 shows as reached for the explanation.
  EXPECT_EQ(popup->spotlight(), popup->tfContentDailyQuest.get());
  // Row 0 was set to DOING above, so the DONE read here comes from the popup, which needs a
  // claimable row for stage 2.
  EXPECT_EQ(quests().Step(0)->State(), EQuest::DONE);
  EXPECT_TRUE(Shown(popup->objTutorialPanel));
  // Swap and Go wait for their stage.
  popup->cell[1]->OnRemove();
  popup->cell[0]->OnGo();
  Step(2);
  // Both calls were refused: the one swap is still unused and the popup has not begun to close.
  EXPECT_TRUE(quests().IsReadyRemoveQuest());
  EXPECT_TRUE(IsOpen("PopupAchievement"));

  // The touch is aimed at no button; a touch on the screen is what moves stage 1 on to 2.
  engine::Input::InjectTouch(engine::TouchPhase::Began, {10, 10});
  Step(2);
  EXPECT_EQ(stage(), 2);
  EXPECT_EQ(popup->spotlight(), popup->cell[0]->transform());
  EXPECT_EQ(popup->handTarget(), popup->tfButtonClaim.get());

  popup->cell[0]->btnClaim->onClick.Invoke();
  Step(3);
  ASSERT_NE(RewardPopup(), nullptr);
  RewardPopup()->OnCollect();
  // The stage moves on after the reward is collected, not at the press of Claim, so the time for
  // the reward popup to close is stepped first.
  StepSeconds(1.5);
  EXPECT_EQ(stage(), 3);
  EXPECT_EQ(popup->spotlight(), popup->cell[1]->transform());
  EXPECT_EQ(popup->handTarget(), popup->tfButtonRemove.get());

  // The swap that was refused in stage 1 is accepted now, and the spotlighted row goes on to offer
  // its Go.
  popup->cell[1]->btnRemove->onClick.Invoke();
  Step(2);
  EXPECT_EQ(stage(), 4);
  EXPECT_EQ(popup->handTarget(), popup->tfButtonGo.get());

  popup->cell[1]->btnGo->onClick.Invoke();
  Step(2);
  EXPECT_EQ(stage(), 5);
  // The last stage clears the spotlight, the hand and the panel together, before the popup itself
  // has closed.
  EXPECT_EQ(popup->spotlight(), nullptr);
  EXPECT_EQ(popup->handTarget(), nullptr);
  EXPECT_FALSE(Shown(popup->objTutorialPanel));
  StepSeconds(2);
  EXPECT_TRUE(IsOpen("PopupSelectBooster")) << "the explanation's Go enters the level";
}

TEST_F(QuestsPopupTest, TheAchievementExplanationLeadsFromTheTabToAClaimAndAGoThatEntersTheLevel) {
  Boot();
  StandAt(10);
  engine::PlayerPrefs::SetInt(PopupAchievement::kTutorialAchievement, 1);
  // Reached achievements are listed first, so this gives row 0 a Claim button for the hand to
  // point at in stage 3.
  ByKind(Morvi::Quest::ETypeAchievement::OPEN_PIGGY_BANK).child().SetState(EQuest::DONE);
  // Opened on the daily page on purpose: the explanation starts from the achievement tab, which
  // the player has yet to press. Opening alone moves the stage from 1 to 2.
  PopupAchievement* popup = OpenQuests(true);
  ASSERT_NE(popup, nullptr);
  auto stage = [] { return engine::PlayerPrefs::GetInt(PopupAchievement::kTutorialAchievement, 0); };
  EXPECT_EQ(stage(), 2);
  EXPECT_EQ(popup->spotlight(), popup->btnAchievement->transform());
  EXPECT_EQ(popup->handTarget(), popup->btnAchievement->transform());

  popup->btnAchievement->onClick.Invoke();
  Step(2);
  EXPECT_EQ(stage(), 3);
  CellAchievement* first = popup->Row(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(popup->spotlight(), first->transform());
  EXPECT_EQ(popup->handTarget(), first->buttonClaim->transform());

  // The claim of the reached row leads to the third row's Go.
  ASSERT_EQ(first->data->child().State(), EQuest::DONE);
  first->buttonClaim->onClick.Invoke();
  Step(3);
  ASSERT_NE(RewardPopup(), nullptr);
  RewardPopup()->OnCollect();
  StepSeconds(2);
  EXPECT_EQ(stage(), 4);
  // Fetched after the claim, because the list is laid out again and a cell taken earlier could
  // show another achievement.
  CellAchievement* third = popup->Row(2);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(popup->spotlight(), third->transform());
  EXPECT_EQ(popup->handTarget(), third->buttonGo->transform());

  // Go ends the explanation and enters the level whatever the row leads to.
  third->OnGo();
  Step(2);
  EXPECT_EQ(stage(), 5);
  EXPECT_EQ(popup->spotlight(), nullptr);
  StepSeconds(2);
  EXPECT_TRUE(IsOpen("PopupSelectBooster"));
}

}  // namespace
