// The help popup with the shipped start-booster page, by the player's level, and its rows.
#include <gtest/gtest.h>

#include "flow/FlowFixture.h"
#include "flow/localization/BaseLocalization.h"
#include "flow/manager/GameManager.h"
#include "flow/popups/help/PopupHelp.h"

namespace {

using flow_test::FlowFixture;

// Opens the help popup with shipped or handmade rows and checks what its scroller ends up showing.
// The popup lists the rows, each cell picks an element by the row's TypeData, and the height of
// the filled text is written back into the row's cellSize. The last test leaves the popup aside
// and checks how BaseLocalization fills, upper-cases and spaces labels.
class HelpPopupTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    Boot();
  }
  // The popup is built some frames after the request, so the rows are handed over in the callback
  // and three frames are stepped. The result stays null if no popup was made, which is why callers
  // assert on it first.
  PopupHelp* Show(const std::vector<std::shared_ptr<HelpData>>& rows, bool boosterStart) {
    PopupHelp* shown = nullptr;
    scene()->OpenPopup<PopupHelp>([&](PopupHelp* p) {
      p->OnShow(rows, boosterStart);
      shown = p;
    });
    Step(3);
    return shown;
  }
  void ReachLevel(int level) {
    // Finishing levels 1 to level - 1 makes `level` the current one: for 5, levels 1 to 4 get a
    // score. For 1 the loop does nothing.
    for (int i = 1; i < level; ++i) user()->UpdateLevelStatistic(i, [](User::LevelStatistic& s) { s.bestScore = 100; });
  }
};

struct LevelRows {
  int level;
  size_t rows;
};

class BoosterStartHelpTest : public HelpPopupTest, public testing::WithParamInterface<LevelRows> {};

TEST_P(BoosterStartHelpTest, ListsTheStartBoostersUnlockedAtThePlayersLevel) {
  ReachLevel(GetParam().level);
  ASSERT_EQ(user()->level(), GetParam().level);
  PopupHelp* help = Show(DataLoader::helpBoosterStart.HelpData, true);
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->data().size(), GetParam().rows);
  // The rows kept in the data and the cells the scroller has live are compared separately, so a
  // row that is listed but not shown fails here.
  EXPECT_EQ(help->scroller->ActiveDataIndices().size(), GetParam().rows);
}

// "BombCandy" unlocks at 5 and "RainbowCandy" at 8 in the shipped table.
INSTANTIATE_TEST_SUITE_P(Levels, BoosterStartHelpTest,
                         testing::Values(LevelRows{1, 1}, LevelRows{4, 1}, LevelRows{5, 2}, LevelRows{7, 2},
                                         LevelRows{8, 3}, LevelRows{20, 3}));

TEST_F(HelpPopupTest, RowsAreAsHighAsTheirTextAndTheMargins) {
  auto shortRow = std::make_shared<HelpData>();
  shortRow->description = "Button/Close";
  auto longRow = std::make_shared<HelpData>();
  longRow->description = "Message/Do_You_Want_To_Quit";
  PopupHelp* help = Show({shortRow, longRow}, false);
  ASSERT_NE(help, nullptr);
  EXPECT_GT(longRow->cellSize, shortRow->cellSize + 30);
  // Index 1 is longRow, the second row passed in.
  auto* cell = help->scroller->ActiveCell(1)->GetComponent<CellHelp>();
  auto* element = cell->elements[0].get();
  EXPECT_NEAR(longRow->cellSize,
              element->textDesc->preferredHeight() + element->textBuffer.top + element->textBuffer.bottom, 1e-3);
  const std::string text = gm()->GetText("Message/Do_You_Want_To_Quit");
  // Only the end of the label is compared, so anything placed ahead of the description does not
  // matter.
  EXPECT_EQ(element->textDesc->text.substr(element->textDesc->text.size() - text.size()), text);
}

TEST_F(HelpPopupTest, ARowWithoutAnElementForItsTypeIsSkipped) {
  CaptureLog();
  auto odd = std::make_shared<HelpData>();
  odd->TypeData = 7;
  odd->title = "Help/Odd";
  // A normal row goes first, so the test also shows that the odd one does not stop the popup from
  // opening.
  PopupHelp* help = Show({DataLoader::helpInbox.HelpData[0], odd}, false);
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(odd->cellSize, 0);
  EXPECT_GE(CountLogged("no element for TypeData 7"), 1);
}

TEST_F(HelpPopupTest, TitledRowsShowTheTitleInThePageColor) {
  PopupHelp* help = Show(DataLoader::helpBoosterStart.HelpData, true);
  ASSERT_NE(help, nullptr);
  auto* cell = help->scroller->ActiveCell(0)->GetComponent<CellHelp>();
  const HelpData& row = *DataLoader::helpBoosterStart.HelpData[0];
  auto* element = cell->elements[size_t(row.TypeData)].get();
  // Title and description share one label: the title in colour and size tags, then a space and a
  // line break, then the description.
  EXPECT_EQ(element->textDesc->text, "<color=#91136C><size=26>" + gm()->GetText(row.title) + "</size></color> \n" +
                                         gm()->GetText(row.description));
  EXPECT_EQ(element->imgItem->sprite, gm()->GetSpriteItems(ItemID(row.idItem)));
}

TEST_F(HelpPopupTest, LabelsAreFilledUpperCasedAndSpacedByLanguage) {
  // ÿ is the awkward letter: the others lie 32 code points above their capitals, but Ÿ is U+0178,
  // outside that pattern.
  EXPECT_EQ(BaseLocalization::ToUpper("énergie ça ölçü ÿ"), "ÉNERGIE ÇA ÖLÇÜ Ÿ");
  EXPECT_EQ(BaseLocalization::ToUpper("続ける"), "続ける");
  auto* go = engine::GameObject::Create("Panel");
  auto* text = go->AddComponent<engine::UIRect>()->gameObject()->AddComponent<engine::Label>();
  auto* base = go->AddComponent<BaseLocalization>();
  base->listTextLocalization.push_back({"Button/Continue", text, "go: ", "", true});
  base->txt_re_space.push_back(text);
  gm()->language = GameManager::Language::Spanish;
  Step(1);
  // The prefix "go: " is upper-cased along with the text. The expected text comes from the same
  // lookup, so the check does not depend on the wording of the tables.
  EXPECT_EQ(text->text, "GO: " + BaseLocalization::ToUpper(gm()->GetText("Button/Continue")));
  EXPECT_EQ(text->characterSpacing, -10);
  // A fresh label keeps the -10 given to the first one from affecting the Japanese check.
  auto* go2 = engine::GameObject::Create("Panel2");
  auto* text2 = go2->AddComponent<engine::UIRect>()->gameObject()->AddComponent<engine::Label>();
  go2->AddComponent<BaseLocalization>()->txt_re_space.push_back(text2);
  gm()->language = GameManager::Language::Japan;
  Step(1);
  EXPECT_EQ(text2->characterSpacing, 0);
}

}  // namespace
