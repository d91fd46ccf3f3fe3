// The level session: colour mask and start colours, goals, score and stars, moves, the deep-level
// window, the saved session and quitting.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <set>

#include "board/goals/ColorCollectionGoal.h"
#include "board/goals/ILevelGoal.h"
#include "board/goals/MergeGoal.h"
#include "board/goals/StarsGoal.h"
#include "board/session/LevelRule.h"
#include "kit/Utils.h"
#include "kit/profile/HotStreakProfile.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/UserUtils.h"
#include "tests/board/LevelFixture.h"

using level_test::ChipSlot;
using level_test::DesignText;
using level_test::LevelTest;

namespace {

class LevelSessionTest : public LevelTest {
 protected:
  // The colour of the chip record of the session's slot at (x, y).
  static ItemColor ChipColor(const SessionInfo& s, int2 at) {
    for (auto& slot : s.design()->slots)
      if (slot.position == at) return const_cast<SlotSettings&>(slot).chip()->Item("color").ItemColor;
    return ItemColor::Unknown;
  }
};

}  // namespace

TEST_F(LevelSessionTest, ColorMaskMapsTheDesignColors) {
  // No mask: the first colours map to themselves.
  auto plain = Start(Read(DesignText(4, 4, "", "", "", 4)));
  EXPECT_EQ(plain->colorMask, (std::map<ItemColor, ItemColor>{{ItemColor::Red, ItemColor::Red},
                                                              {ItemColor::Green, ItemColor::Green},
                                                              {ItemColor::Blue, ItemColor::Blue},
                                                              {ItemColor::Yellow, ItemColor::Yellow}}));

  // "3,100": Red plays as Yellow, Green as one of the colours the mask does not name yet. A design
  // chip of Red becomes Yellow; an unmasked physical colour becomes Red.
  // Every attempt starts from the one loaded design, as retries of a level do.
  std::set<ItemColor> greens;
  const std::string slots = ChipSlot(0, 0, 0) + ChipSlot(1, 0, 1) + ChipSlot(2, 0, 5) + ChipSlot(3, 0, 4);
  const std::string text = DesignText(4, 1, R"~(mask="3,100")~", slots, "", 2);
  auto design = Read(text);
  for (int attempt = 0; attempt < 40; ++attempt) {
    auto s = Start(design);
    ASSERT_EQ(s->colorMask.size(), 2u);
    EXPECT_EQ(s->colorMask.at(ItemColor::Red), ItemColor::Yellow);
    const ItemColor green = s->colorMask.at(ItemColor::Green);
    EXPECT_TRUE(ItemColorUtils::IsPhysicalColor(green));
    EXPECT_NE(green, ItemColor::Yellow);
    greens.insert(green);
    // The resolved colour stays in the session's copy; the loaded design keeps its own.
    EXPECT_EQ(*s->design()->mask, (std::vector<ItemColor>{ItemColor::Yellow, green}));
    EXPECT_EQ(*design->mask, (std::vector<ItemColor>{ItemColor::Yellow, ItemColor::Unknown}));
    EXPECT_EQ(ChipColor(*s, {0, 0}), ItemColor::Yellow);
    EXPECT_EQ(ChipColor(*s, {1, 0}), green);
    EXPECT_EQ(ChipColor(*s, {2, 0}), ItemColor::Red);  // Orange is not in play
    EXPECT_EQ(ChipColor(*s, {3, 0}), ItemColor::Red);  // nor Purple
  }
  EXPECT_GT(greens.size(), 1u);  // drawn again on every attempt, not fixed by the first
  // Forty sessions later the design is the one read from its text (parameters read by name
  // included).
  EXPECT_TRUE(*design == *Read(text));
  EXPECT_EQ(design->parameters->size(), 0u);

  // Shuffled colours follow the level number and the drawn seed.
  auto shuffled = [&](int seed) {
    Project::randomSeed = seed;
    return Start(Read(DesignText(4, 4, R"~(r_colors="1")~", "", "", 5)))->colorMask;
  };
  EXPECT_EQ(shuffled(31), shuffled(31));
  std::set<std::map<ItemColor, ItemColor>> masks;
  for (int seed = 9; seed < 20; ++seed) masks.insert(shuffled(seed));
  EXPECT_GT(masks.size(), 1u);
  for (const auto& m : masks) {
    std::set<ItemColor> values;
    for (auto [k, v] : m) values.insert(v);
    EXPECT_EQ(values.size(), 5u);  // a permutation
  }
}

TEST_F(LevelSessionTest, StartColorsAvoidMatchingStraightNeighbours) {
  // Design colours on the even cells, generated ones on the odd cells: every generated colour
  // differs from each of its straight neighbours, whatever the draw.
  for (int attempt = 0; attempt < 20; ++attempt) {
    std::string slots;
    for (int x = 0; x < 7; ++x)
      for (int y = 0; y < 7; ++y) slots += ChipSlot(x, y, (x + y) % 2 == 0 ? (x / 2 + y) % 3 : 100);
    auto s = Start(Read(DesignText(7, 7, "", slots, "", 4)));
    for (auto& slot : s->design()->slots) {
      const int2 p = slot.position;
      const ItemColor c = ChipColor(*s, p);
      ASSERT_TRUE(ItemColorUtils::IsPhysicalColor(c)) << p.ToString();
      if ((p.x + p.y) % 2 == 0) continue;
      for (Side side : Utils::straightSides) {
        const int2 n = p + side;
        if (n.x < 0 || n.y < 0 || n.x > 6 || n.y > 6) continue;
        EXPECT_NE(c, ChipColor(*s, n)) << p.ToString() << " and " << n.ToString();
      }
    }
  }

  // A cell whose neighbours hold every colour in play takes one of them.
  std::string slots = ChipSlot(1, 1) + ChipSlot(0, 1, 0) + ChipSlot(2, 1, 1) + ChipSlot(1, 0, 2) + ChipSlot(1, 2, 0);
  auto s = Start(Read(DesignText(3, 3, "", slots, "", 3)));
  const ItemColor c = ChipColor(*s, {1, 1});
  EXPECT_TRUE(c == ItemColor::Red || c == ItemColor::Green || c == ItemColor::Blue);
}

TEST_F(LevelSessionTest, GoalsAreEmittedWithTheirRecords) {
  const std::string goals = R"~(<goal type="ColorCollectionGoal"><param name="count" value="2" />
      <param name="count_0" value="12" /><param name="count_1" value="5" /></goal>
      <goal type="MergeGoal"><param name="count" value="30" /></goal><goal type="StarsGoal" />)~";
  auto s = Start(Read(DesignText(5, 5, R"~(mask="4,2")~", "", goals, 2)));
  auto list = s->GetGoals();
  ASSERT_EQ(list.size(), 3u);
  auto* colors = dynamic_cast<ColorCollectionGoal*>(list[0]);
  ASSERT_NE(colors, nullptr);
  // Design colours 0 and 1 play as Purple and Blue.
  EXPECT_EQ(colors->colorTarget.Get(ItemColor::Purple), 12);
  EXPECT_EQ(colors->colorTarget.Get(ItemColor::Blue), 5);
  EXPECT_EQ(dynamic_cast<MergeGoal*>(list[1])->count, 30);
  EXPECT_EQ(list[2]->gameObject()->name, "StarsGoal");
  EXPECT_FALSE(s->IsCompleteTarget());
  EXPECT_FALSE(s->IsFaildedTarget());
  ASSERT_TRUE(s->rule);
  EXPECT_EQ(s->rule->gameObject()->name, "MatchClickRule");
}

TEST_F(LevelSessionTest, ScoreStarsAndMoves) {
  auto s = Start(Read(DesignText(4, 4, "", "", R"~(<goal type="StarsGoal" />)~")));  // stars 100, 200, 300
  int stars = 0, changes = 0;
  Project::onReachedTheStar.Add([&] { ++stars; });
  Project::onScoreChanged.Add([&] { ++changes; });
  struct Step {
    int add, score, starCount;
  };
  for (Step st : {Step{99, 99, 0}, Step{1, 100, 1}, Step{100, 200, 2}, Step{99, 299, 2}, Step{1, 300, 3}}) {
    s->AddScorePoint(st.add);
    EXPECT_EQ(s->Score(), st.score);
    EXPECT_EQ(s->GetStarCount(), st.starCount);
  }
  EXPECT_EQ(s->GetStar(), StarType::Third);
  EXPECT_EQ(changes, 5);
  EXPECT_EQ(stars, 3);  // raised only when the count changed
  EXPECT_TRUE(s->IsCompleteTarget());
  s->SetScore(0);
  EXPECT_TRUE(s->IsCompleteTarget());  // once complete, it stays so

  EXPECT_EQ(s->GetMovesCount(), 25);
  s->SetMovesCount(1);
  EXPECT_TRUE(s->BurnMove());
  EXPECT_TRUE(s->OutOfLimit());
  EXPECT_FALSE(s->BurnMove());
  EXPECT_EQ(s->GetMovesCount(), 0);
  s->AddMove();
  EXPECT_EQ(s->GetMovesCount(), 1);
}

TEST_F(LevelSessionTest, DeepLevelWindow) {
  auto s = Start(Read(DesignText(5, 4, R"~(deep="1" deepHeight="10")~")));
  EXPECT_EQ(s->deepIndex, 6);  // no goal pointing up: the window starts at the top
  EXPECT_EQ(s->activeArea().down(), 6);
  EXPECT_EQ(s->design()->area().height(), 10);
  EXPECT_EQ(
      ILiveContent::Count<ILiveContent>([](ILiveContent* c) { return c->gameObject()->name == "DeepLevelEdges"; }), 1);

  auto flat = Start(Read(DesignText(4, 4)));
  EXPECT_EQ(flat->deepIndex, 0);
  EXPECT_FALSE(flat->DeepIndexUpdate(true));
}

TEST_F(LevelSessionTest, SavedSessionCarriesItsCheckSum) {
  auto s = Start(Read(DesignText(3, 3)));
  Build();
  s->AddScorePoint(40);
  s->Save(true);
  const std::string xml = engine::PlayerPrefs::GetString("lastSession");
  EXPECT_EQ(engine::PlayerPrefs::GetString("lastSession@"), UserUtils::CheckSumText(xml));
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(xml.c_str()));
  pugi::xml_node root = doc.child("session");
  EXPECT_EQ(root.attribute("level_number").as_int(), 3);
  EXPECT_EQ(root.attribute("score").as_int(), 40);
  EXPECT_EQ(root.attribute("moves_count").as_int(), 25);
  EXPECT_STREQ(root.attribute("color_mask").value(), "0:0,1:1,2:2,3:3");
  int slots = 0;
  for (pugi::xml_node n : root.child("slots").children("slot")) {
    ++slots;
    EXPECT_TRUE(n.attribute("position"));
  }
  EXPECT_EQ(slots, 9);
  EXPECT_TRUE(root.child("goals").child("StarsGoal"));

  // Switched off by the level script, or by the assistant, nothing is written.
  SessionInfo::RemoveSavedSession();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("lastSession"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("lastSession@"));
  s->settings.allowsToSave = false;
  s->Save(false);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("lastSession"));
  s->Save(true);
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("lastSession"));
  SessionInfo::RemoveSavedSession();
  sessions->save_sessions = false;
  s->Save(true);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("lastSession"));
}

TEST_F(LevelSessionTest, QuittingBooksAnEscapedAttempt) {
  CurrentUser::SetMain(std::make_unique<CurrentUser>());
  CurrentUser::main()->UpdateLevelStatistic(3, [](User::LevelStatistic& st) {
    st.totalCount = 4;
    st.failedCount = 4;
  });
  GameState::ContinuousWinsCount = 2;
  ProfileManager::init("level-test", "level-test-salt", 4711);
  ProfileManager::hotStreakProfile->_enable.setValue(true);
  ProfileManager::hotStreakProfile->_winStreak.setValue(3);  // streak level 2 of {1, 3, 6}
  sessions->StartSession(Read(DesignText(4, 4)));
  auto s = SessionInfo::current;
  ASSERT_TRUE(s);
  // The session's rule builds the field and plays.
  for (int frame = 0; frame < 600 && !s->isPlaying; ++frame) engine::World::Get().Step(1.f / 60.f);
  ASSERT_TRUE(s->isPlaying);
  ASSERT_FALSE(Slot::all.empty());
  s->Save(true);
  int closed = 0, ended = 0, later = 0;
  Project::onLevelClose.Add([&] { ++closed; });
  Project::onLevelEnd.Add([&] { ended += closed; });  // after the close
  Project::onScoreChanged.Add([&] { ++later; });

  sessions->Quit();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(s->isPlaying);
  EXPECT_FALSE(field->sceneFolder);
  EXPECT_TRUE(Slot::all.empty());
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("lastSession"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("lastSession@"));
  Project::onScoreChanged.Invoke();
  EXPECT_EQ(later, 0);  // every listener is gone
  EXPECT_EQ(GameState::ContinuousLossCount, 1);
  EXPECT_EQ(GameState::ContinuousWinsCount, 0);
  EXPECT_EQ(ProfileManager::hotStreakProfile->WinStreak(), 1);  // one less drops to the level below
  ProfileManager::Close();

  // The player record on the device holds the escaped attempt.
  CurrentUser::SetMain(nullptr);
  auto stored = UserUtils::ReadProfileFromDevice();
  EXPECT_EQ(stored->sessionCount, 5);
  ASSERT_TRUE(stored->sessions.Find(3));
  const User::LevelStatistic st = *stored->sessions.Find(3);
  EXPECT_EQ(st.totalCount, 5);
  EXPECT_EQ(st.escapedCount, 1);
  EXPECT_EQ(st.failedCount, 4);
  EXPECT_EQ(st.bestScore, 0);
}

TEST_F(LevelSessionTest, ADesignThatDoesNotLoadStartsNoSession) {
  std::string text = DesignText(4, 4);
  text.replace(text.find(R"~(<c name="SimpleChip")~"), 20, R"~(<c name="SimpelChip")~");
  auto header = LevelDesign::Preload(text, "ZumbrelLevels/level_3");
  std::vector<std::string> errors;
  engine::Log::SetSink([&](engine::LogLevel level, const std::string& line) {
    if (level >= engine::LogLevel::Error) errors.push_back(line);
  });
  sessions->StartSession(header);
  engine::Log::SetSink({});
  EXPECT_FALSE(SessionInfo::current);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("ZumbrelLevels/level_3: slot (0, 0): unknown slot content template \"SimpelChip\""),
            std::string::npos)
      << errors[0];
  EXPECT_TRUE(ILiveContent::all().empty());  // nothing half made
}
