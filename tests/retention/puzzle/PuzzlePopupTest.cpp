// The puzzle popup over the booted game: every piece placed where its block of the picture is,
// for a grid of any column count; the same cut at every opening; a new piece flown into place;
// the last piece opening the popup at the next menu start, which then waits for the claim.
#include <gtest/gtest.h>

#include <map>

#include "economy/items/PopupVipDetail.h"
#include "engine/render/LiveTexture.h"
#include "flow/scenes/menu/MenuScene.h"
#include "kit/profile/CollectPuzzleProfile.h"
#include "kit/values/EnumText.h"
#include "online/services/remote/FirebaseRemoteManager.h"
#include "retention/RetentionFixture.h"
#include "retention/puzzle/PopupCollectPuzzle.h"
#include "retention/puzzle/PuzzleData.h"

namespace {

using retention_test::RetentionFixture;

// Runs the puzzle popup over a real profile and compares its images, stored cut and closing
// behaviour with values worked out here. A test starts a picture through the profile, wins pieces
// by reporting a level that carries one, then opens the popup and steps until the picture is cut.
// The profile and the loaded PuzzleData are shared by test and popup, so both must be set up
// before the popup opens. Restarts in between show what survives in the profile.
class PuzzlePopupTest : public RetentionFixture {
 protected:
  CollectPuzzleProfile& puzzle() { return *ProfileManager::puzzleProfile; }
  // The shipped pictures cut as `cols` x `rows`, picture 0 over levels 3-17.
  static PuzzleData Data(int cols, int rows) {
    std::string error;
    // nlohmann reads a brace list made only of name and value pairs as an object, so the extra
    // outer braces make _targets and _items3 arrays of one entry. Levels 3-17 are 15 levels,
    // enough for the 15 pieces of a 5 x 3 grid.
    auto d =
        PuzzleData::FromJson({{"_subTexture", "PuzzleData/knob"},
                              {"_cols", cols},
                              {"_rows", rows},
                              {"_targets", {{{"starLevel", 3}, {"endLevel", 17}, {"texture", "PuzzleData/picture_0"}}}},
                              {"_items3",
                               {{{"item1", {{"id", 0}, {"value", 50}}},
                                 {"item2", {{"id", 2}, {"value", 1}}},
                                 {"item3", {{"id", 3}, {"value", 2}}}}}}},
                             error);
    EXPECT_TRUE(d) << error;
    return *d;
  }
  void StartPicture(int cols, int rows) {
    PuzzleData::Use(Data(cols, rows));
    // Level 3 is passed as the unlock level and as the current level, and it is also the picture's
    // starLevel, so this one check both unlocks the collection and starts picture 0.
    puzzle().CheckCollectPuzzle(true, 3, 3);
    ASSERT_TRUE(puzzle().Enable());
  }
  // Null when no puzzle popup is open, which the tests use as the sign that it has closed.
  PopupCollectPuzzle* Find() {
    for (Popup* p : scene()->currentPopups())
      if (auto* c = dynamic_cast<PopupCollectPuzzle*>(p)) return c;
    return nullptr;
  }
  PopupCollectPuzzle* OpenPuzzle() {
    PopupCollectPuzzle* p = Open<PopupCollectPuzzle>();
    // The cut takes many steps. The cap keeps a cut that never ends from hanging the test, so a
    // returned popup can still be unready.
    for (int i = 0; p && !p->cutReady() && i < 6000; ++i) Step();
    return p;
  }
};

// Uses no fixture and boots nothing, so it reads the value the switch has before any remote
// settings arrive.
TEST(PuzzleRemoteSwitchTest, TheCollectionIsOnUntilTheRemoteSettingsSayOtherwise) {
  EXPECT_TRUE(FirebaseRemoteManager::isEnableCollectPuzzle());
}

TEST_F(PuzzlePopupTest, EveryPieceSitsOverItsBlockOfThePictureForAnyColumnCount) {
  Boot();
  for (auto [cols, rows] : {std::pair{4, 3}, {5, 3}, {3, 4}}) {
    SCOPED_TRACE(testing::Message() << cols << " x " << rows);
    StartPicture(cols, rows);
    // The start level always carries a piece, and each call with it wins another one: 6 calls for
    // a 4 x 3 grid. Locked and unlocked pieces are thus both on the board.
    for (int i = 0; i < cols * rows; i += 2) puzzle().UnlockNewPuzzle(3);
    // Without a new piece waiting, the popup has none to fly in and does not close by itself
    // during the checks.
    puzzle().SetNewPuzzleUnlockId(-1);
    PopupCollectPuzzle* popup = OpenPuzzle();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->cutReady());
    ASSERT_EQ(popup->puzzleGrid.size(), size_t(cols * rows));
    ASSERT_GE(popup->puzzles.size(), size_t(cols * rows)) << "images are made for a larger grid";
    const engine::Picture& picture = PuzzleData::Loaded()->TargetTexture(0);
    const float W = float(picture.width()), H = float(picture.height());
    // The smaller ratio fits the whole picture on the board; dividing a position by it gives
    // picture pixels.
    const float scale = std::min(popup->rectBoard->sizeDelta.x / W, popup->rectBoard->sizeDelta.y / H);
    const engine::Picture& knob = PuzzleData::Loaded()->SubTexture();
    // The knob's width is the side of a piece's square, so it divides both the cell's width and
    // its height. With an 800 wide picture, 4 columns and a knob of 100 x 30, rx is 2 and a side
    // tab takes 60 picture pixels.
    const float rx = W / cols / knob.width(), ry = H / rows / knob.width();
    for (int i = 0; i < cols * rows; ++i) {
      const PuzzleElement& piece = popup->puzzleGrid[size_t(i)];
      engine::Image* img = popup->puzzles[size_t(i)].get();
      ASSERT_TRUE(img->gameObject()->activeSelf()) << i;
      const auto* r = img->GetComponent<engine::UIRect>();
      // The square's centre, from the image's centre less the room of its tabs.
      const float sx = r->anchoredPosition.x / scale - ((piece.right > 0) - (piece.left > 0)) * rx * knob.height() / 2;
      // A tab on one side moves the image's centre by half the tab's length, tabs on both sides
      // cancel out, and a blank (-1) adds no room.
      const float sy = r->anchoredPosition.y / scale - ((piece.top > 0) - (piece.bottom > 0)) * ry * knob.height() / 2;
      // Positions count from the picture's centre, with y upwards and row 0 on top. For i = 5 in a
      // 4 x 3 cut of 800 x 600, column 1 and row 1 give x = 1.5 * 200 - 400 = -100 and y = 300 -
      // 1.5 * 200 = 0.
      EXPECT_NEAR(sx, (i % cols + 0.5f) * W / cols - W / 2, 0.01f) << i;
      EXPECT_NEAR(sy, H / 2 - (i / cols + 0.5f) * H / rows, 0.01f) << i;
      EXPECT_EQ(img->sprite, popup->PieceSprite(i, puzzle().IsUnlockId(i)));
    }
    popup->Close();
    StepSeconds(1);
  }
}

TEST_F(PuzzlePopupTest, APictureKeepsItsCutAtEveryOpening) {
  Boot();
  StartPicture(4, 3);
  EXPECT_EQ(puzzle().StrPuzzleMatrix(), "");
  PopupCollectPuzzle* popup = OpenPuzzle();
  ASSERT_NE(popup, nullptr);
  const std::string matrix = puzzle().StrPuzzleMatrix();
  ASSERT_FALSE(matrix.empty()) << "the first cut is stored";
  const std::string sprite = popup->PieceSprite(5, false);
  ASSERT_NE(engine::LiveTextures::Find(sprite), nullptr);
  // A copy, so it outlives the restart and the removal of the texture.
  const std::vector<uint8_t> pixels = engine::LiveTextures::Find(sprite)->rgba;
  popup->Close();
  StepSeconds(1);
  Restart();
  PuzzleData::Use(Data(4, 3));
  // With the old texture gone, equal pixels can only come from cutting the picture again with the
  // stored matrix.
  engine::LiveTextures::Remove(sprite);
  popup = OpenPuzzle();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(puzzle().StrPuzzleMatrix(), matrix);
  ASSERT_NE(engine::LiveTextures::Find(sprite), nullptr);
  EXPECT_EQ(engine::LiveTextures::Find(sprite)->rgba, pixels);
}

TEST_F(PuzzlePopupTest, ANewPieceFliesIntoPlaceAndThePopupClosesAfterIt) {
  Boot();
  StartPicture(4, 3);
  ASSERT_TRUE(puzzle().UnlockNewPuzzle(3));
  const int piece = puzzle().NewPuzzleUnlockId();
  PopupCollectPuzzle* popup = OpenPuzzle();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->puzzles[size_t(piece)]->sprite, popup->PieceSprite(piece, false)) << "grey until it lands";
  // Steps until the popup closes by itself; the cap turns one that stays open into a failure
  // below.
  for (int i = 0; i < 600 && Find(); ++i) Step();
  EXPECT_EQ(Find(), nullptr);
  EXPECT_EQ(puzzle().NewPuzzleUnlockId(), -1);
  EXPECT_TRUE(puzzle().IsUnlockId(piece));
}

TEST_F(PuzzlePopupTest, TheLastPieceOpensThePopupAtTheNextMenuStartAndItWaitsForTheClaim) {
  Boot(MenuScene::kSceneName);
  // The shipped collection: its first picture starts at the unlock level.
  const PuzzleData& data = *PuzzleData::Loaded();
  const int start = data.StartLevel(0);
  puzzle().CheckCollectPuzzle(true, start, start);
  ASSERT_TRUE(puzzle().Enable());
  // Reporting the start level again and again wins one piece per call until the picture is full.
  for (int i = 0; i < data.Size(); ++i) ASSERT_TRUE(puzzle().UnlockNewPuzzle(start));
  ASSERT_TRUE(puzzle().IsUnlockAll());
  Restart();
  PopupCollectPuzzle* popup = nullptr;
  for (int i = 0; i < 1200 && !(popup = Find()); ++i) Step();
  ASSERT_NE(popup, nullptr);
  for (int i = 0; i < 6000 && !popup->cutReady(); ++i) Step();
  StepSeconds(4);
  ASSERT_EQ(Find(), popup) << "a complete picture's popup does not close by itself";
  // Asks in both ways, through the popup itself and through the scene; neither may close it before
  // the claim.
  popup->Close();
  scene()->CloseCurrentPopup();
  StepSeconds(1);
  ASSERT_EQ(Find(), popup) << "nor when asked";

  const Item3 reward = PuzzleData::Loaded()->RewarItem();
  std::map<ItemID, int> want;
  // Sums by item, so a set that names the same item twice expects both amounts: 50 and 10 coins
  // make 60.
  for (const Item& it : {reward.item1, reward.item2, reward.item3}) want[it.id] += it.value;
  // Adds what the user already holds, so want becomes the totals expected after the claim. The
  // reference is needed to write into the map.
  for (auto& [id, n] : want) n += user()->Item(id);
  popup->btnView->onClick.Invoke();
  Step(3);
  // The reward is already paid here, while the detail popup is still open.
  for (auto [id, n] : want) EXPECT_EQ(user()->Item(id), n) << ToString(id);
  EXPECT_FALSE(puzzle().Enable());
  EXPECT_TRUE(puzzle().Claimed());
  PopupVipDetail* detail = nullptr;
  for (Popup* p : scene()->currentPopups())
    if (auto* d = dynamic_cast<PopupVipDetail*>(p)) detail = d;
  ASSERT_NE(detail, nullptr);
  // Closing the detail popup is what lets the claimed puzzle popup go.
  detail->btnClose->onClick.Invoke();
  StepSeconds(1.5);
  EXPECT_EQ(Find(), nullptr);
  // The next menu start opens nothing.
  Restart();
  StepSeconds(5);
  EXPECT_EQ(Find(), nullptr);
}

}  // namespace
