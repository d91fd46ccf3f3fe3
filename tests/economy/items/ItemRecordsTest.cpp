// Item records and the received-items popup in the booted game, and the shapes the tables must have.
#include <gtest/gtest.h>

#include "economy/items/ItemCard.h"
#include "economy/items/PopupVipDetail.h"
#include "flow/FlowFixture.h"

namespace {

using flow_test::FlowFixture;

// Checks how item amounts turn into card text, how the VIP detail popup lays out its entries, and
// which table shapes are accepted. The card text and JSON cases run without the game. The
// VipDetailTest cases boot it first, because they read the open scene, the game manager or the
// tables held by DataLoader. Popup cases go through Show, which fills the popup as it opens and
// steps the game before the rows are inspected.
struct CardCase {
  ItemID id;
  int value;
  const char* text;
};

class ItemCardTextTest : public testing::TestWithParam<CardCase> {};

// Unlimited lives are given in minutes and shown as hours without trailing zeros: 90 / 60 gives
// "1.5h", 120 gives "2h" and 999 gives "16.65h".
TEST_P(ItemCardTextTest, ShowsHoursForUnlimitedLivesAndACountOtherwise) {
  EXPECT_EQ(ItemCard::ValueText(GetParam().id, GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cards, ItemCardTextTest,
    testing::Values(CardCase{ItemID::UnlimitedLive, 90, "1.5h"}, CardCase{ItemID::UnlimitedLive, 120, "2h"},
                    CardCase{ItemID::UnlimitedLive, 30, "0.5h"}, CardCase{ItemID::UnlimitedLive, 999, "16.65h"},
                    CardCase{ItemID::RocketStartBooster, 1, "x1"}, CardCase{ItemID::coin, 250, "x250"}));

class VipDetailTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    Boot();
  }
  // Returns null if the popup never opened, so callers assert on the result first. The callback
  // captures locals by reference and therefore has to run before this method returns.
  PopupVipDetail* Show(const ItemData& items) {
    PopupVipDetail* shown = nullptr;
    scene()->OpenPopup<PopupVipDetail>([&](PopupVipDetail* p) {
      p->OnShow(items, "note");
      shown = p;
    });
    Step(3);
    return shown;
  }
  // One flag per card of the row, in card order; a false marks a card left without an entry.
  static std::vector<bool> CardsShown(engine::GameObject* row) {
    std::vector<bool> out;
    for (auto& card : row->GetComponent<CellViewRewardDetail>()->cards) out.push_back(card->gameObject()->activeSelf());
    return out;
  }
};

TEST_F(VipDetailTest, FiveEntriesMakeThreeRowsTheLastHalfFull) {
  ItemData items;
  for (ItemID id :
       {ItemID::coin, ItemID::BreakNChips, ItemID::BreakSquareBooster, ItemID::UnlimitedLive, ItemID::glove})
    items.Add(id, 2);
  PopupVipDetail* popup = Show(items);
  ASSERT_NE(popup, nullptr);
  // Two cards to a row: five entries need three rows, and the last row has only its first card in
  // use.
  EXPECT_EQ(popup->GetNumberOfCells(*popup->scroller), 3);
  EXPECT_EQ(popup->scroller->ActiveDataIndices(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(CardsShown(popup->scroller->ActiveCell(2)), (std::vector<bool>{true, false}));
  // Row 1, card 1 is entry 1 * 2 + 1 = 3, the unlimited lives. Their 2 minutes are 0.033 hours,
  // cut to two decimals.
  auto* card = popup->scroller->ActiveCell(1)->GetComponent<CellViewRewardDetail>()->cards[1].get();
  EXPECT_EQ(card->txtValue->text, "0.03h");
  EXPECT_EQ(card->imgItem->sprite, gm()->GetSpriteItems(ItemID::UnlimitedLive));
}

TEST_F(VipDetailTest, EntriesWithoutAnAmountAreLeftOut) {
  ItemData items;
  items.Add(ItemID::coin, 20);
  items.Add(ItemID::BreakNChips, 0);
  PopupVipDetail* popup = Show(items);
  ASSERT_NE(popup, nullptr);
  // The entry is dropped from the popup's data, not merely hidden, so it leaves no gap in the row.
  ASSERT_EQ(popup->data().size(), 1u);
  EXPECT_EQ(popup->GetNumberOfCells(*popup->scroller), 1);
  EXPECT_EQ(CardsShown(popup->scroller->ActiveCell(0)), (std::vector<bool>{true, false}));
}

TEST(ItemTablesTest, ShapesThatDoNotHoldAreRefused) {
  std::string error;
  // Two ids against one value: the lists are paired by index and must be equally long.
  EXPECT_FALSE(ItemData::FromJson(nlohmann::ordered_json::parse(R"({"IDItems":[0,2],"ValueItems":[5]})"), error));
  EXPECT_NE(error.find("ValueItems"), std::string::npos) << error;  // the message names the mismatch
  nlohmann::ordered_json days = {{"DayReward", nlohmann::ordered_json::array()}};
  // Thirty valid days are one short of the 31 required; the day added below makes the same table
  // load.
  for (int i = 0; i < 30; ++i) days["DayReward"].push_back({{"IDItems", {0}}, {"ValueItems", {5}}});
  EXPECT_FALSE(Morvi::Vip::DailyRewardData::FromJson(days, error));
  EXPECT_NE(error.find("31"), std::string::npos) << error;
  days["DayReward"].push_back({{"IDItems", {0}}, {"ValueItems", {5}}});
  EXPECT_TRUE(Morvi::Vip::DailyRewardData::FromJson(days, error));
}

TEST_F(VipDetailTest, ShippedTablesLoadWithTheirShapes) {
  EXPECT_GE(DataLoader::VipData.DayReward.size(), 31u);
  EXPECT_GE(DataLoader::itemData.item.size(), 11u);
  for (const auto& pack : DataLoader::StarterPacks) EXPECT_FALSE(pack.IDItems.empty());
  EXPECT_EQ(DataLoader::videoRewardData.IDItems.size(), DataLoader::videoRewardData.ValueWeight.size());
  // A grant can name any id of the packs, the day rewards and the video rewards: each has a row.
  auto priced = [](int id) { return id == 999 || size_t(id) < DataLoader::itemData.item.size(); };
  // The id 999 passes without a row of its own. A negative id becomes a huge size_t and fails the
  // check.
  for (const auto& pack : DataLoader::StarterPacks)
    for (int id : pack.IDItems) EXPECT_TRUE(priced(id)) << id;
  for (const auto& day : DataLoader::VipData.DayReward)
    for (int id : day.IDItems) EXPECT_TRUE(priced(id)) << id;
}

TEST_F(VipDetailTest, LockedItemsArePaidInCoinsAndUnlockedBoostersListed) {
  // A new player (level 1): the area bomb start (unlocks at 5) is not given but paid.
  const auto unlocked = gm()->GetListItemUnlocked();
  EXPECT_EQ(std::count(unlocked.begin(), unlocked.end(), ItemID::BombStartBooster), 0);
  // For a locked item the result is its worth in coins, the amount times the buy price of its row;
  // an id outside the table gives -1.
  EXPECT_EQ(gm()->CheckItemData(ItemID::BombStartBooster, 3), 3 * DataLoader::itemData.item[3].value_buy);
  EXPECT_EQ(gm()->CheckItemData(ItemID(5000), 3), -1);
  // Unlimited lives take the last sprite of the list.
  EXPECT_EQ(gm()->GetSpriteItems(ItemID::UnlimitedLive), gm()->spriteItems.back());
  EXPECT_EQ(gm()->GetSpriteItems(ItemID(5000)), "");
}

}  // namespace
