// Chip gravity: the falling routine of every chip on real frames, the straight physic (gaps, big
// chips) and the realistic physic's diagonal slide.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "board/contents/IBigChip.h"
#include "board/contents/SimpleChip.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "tests/board/PlayFixture.h"

using level_test::ChipSlot;
using level_test::DesignText;
using play_test::EmptySlot;
using play_test::GeneratorSlot;
using play_test::PlayTest;

namespace {

class ChipGravityTest : public PlayTest {};

// A chip that counts its landings.
struct CountingChip : IChip {
  int landings = 0;
  void OnLand() override {
    ++landings;
    IChip::OnLand();
  }
  void Serialize(pugi::xml_node) override {}
  void Deserialize(pugi::xml_node, SlotContent*) override {}
};

std::string CountingChipSlot(int x, int y) {
  return "<slot position=\"(" + std::to_string(x) + ", " + std::to_string(y) +
         ")\"><c name=\"CountingChip\" type=\"0\" /></slot>\n";
}

// A 2 x 2 chip of the tests.
struct TestBigChip : IBigChip {
  void Serialize(pugi::xml_node) override {}
  void Deserialize(pugi::xml_node, SlotContent*) override {}
};

}  // namespace

// ---- the falling routine ----

struct FirstFrameCase {
  float start, acceleration, limit;
};

class FirstTravellingFrame : public ChipGravityTest, public testing::WithParamInterface<FirstFrameCase> {};

TEST_P(FirstTravellingFrame, MovesStartSpeedPlusOneStepOfAccelerationTimesTheStep) {
  const FirstFrameCase c = GetParam();
  project->chip_start_velosity = c.start;
  project->chip_acceleration = c.acceleration;
  project->chip_max_velocity = c.limit;
  Prepare(Read(DesignText(1, 2, "", EmptySlot(0, 0) + ChipSlot(0, 1, 0))));
  IChip* chip = ChipAt(0, 1);
  ASSERT_TRUE(chip);
  Frames(10);
  ASSERT_TRUE(AtRest(chip)) << "nothing falls out of play";

  Slot* below = Slot::HasSlot(0, 0);
  const float from = below->transform()->InverseTransformPoint(chip->transform()->position()).y;
  Play();
  int frames = 0;
  while (!chip->falling && frames++ < 10) engine::World::Get().Step(kFrame);
  ASSERT_TRUE(chip->falling);

  const float t = engine::Time::fixedDeltaTime;
  float speed = c.start + c.acceleration * t;
  if (speed > c.limit) speed = c.limit;
  EXPECT_EQ(chip->slot.get(), below) << "handed on to the free slot at once";
  EXPECT_FLOAT_EQ(chip->velocity, speed);
  EXPECT_FLOAT_EQ(chip->transform()->localPosition->y, from + -speed * t);
  EXPECT_EQ(chip->transform()->localPosition->x, 0.f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, FirstTravellingFrame,
                         testing::Values(FirstFrameCase{4, 20, 17},    // the project's own settings
                                         FirstFrameCase{4, 20, 4.2f},  // capped at the limit
                                         FirstFrameCase{1.5f, 50, 30}));

TEST_F(ChipGravityTest, AFallenChipLandsOnceAtTheCentreOfItsNewSlot) {
  engine::ComponentRegistry::Register<CountingChip>("TestCountingChip");
  AddTemplate(R"({"name":"CountingChip","components":[{"type":"TestCountingChip"}]})", "CountingChip.json");
  Prepare(Read(DesignText(2, 3, "",
                          EmptySlot(0, 0) + EmptySlot(0, 1) + CountingChipSlot(0, 2) + CountingChipSlot(1, 0) +
                              EmptySlot(1, 1) + EmptySlot(1, 2))));
  auto* faller = dynamic_cast<CountingChip*>(ChipAt(0, 2));
  auto* resting = dynamic_cast<CountingChip*>(ChipAt(1, 0));
  ASSERT_TRUE(faller && resting);
  Play();
  ASSERT_GT(Settle(), 0);
  EXPECT_EQ(ChipAt(0, 0), faller);
  EXPECT_EQ(ChipAt(0, 2), nullptr);
  EXPECT_TRUE(AtRest(faller));
  EXPECT_EQ(faller->landings, 1);
  EXPECT_FALSE(faller->toLand);
  // Made at the centre of its slot and never moved: no landing.
  EXPECT_TRUE(AtRest(resting));
  EXPECT_EQ(resting->landings, 0);
}

TEST_F(ChipGravityTest, OutOfGravityAMovingChipLandsInItsOwnSlotAndGoesOnLater) {
  Prepare(Read(DesignText(1, 4, "", EmptySlot(0, 0) + EmptySlot(0, 1) + EmptySlot(0, 2) + ChipSlot(0, 3, 0))));
  IChip* chip = ChipAt(0, 3);
  Play();
  while (!chip->falling) engine::World::Get().Step(kFrame);
  Slot* own = chip->slot.get();
  ASSERT_EQ(own, Slot::HasSlot(0, 2));

  SessionInfo::current->rule->mode = PlayingMode::Wait;
  Seconds(1);
  EXPECT_EQ(chip->slot.get(), own);
  EXPECT_TRUE(AtRest(chip));

  SessionInfo::current->rule->mode = PlayingMode::Gravity;
  ASSERT_GT(Settle(), 0);
  EXPECT_EQ(ChipAt(0, 0), chip);
  EXPECT_TRUE(AtRest(chip));
}

TEST_F(ChipGravityTest, NothingFallsWhileTheSessionIsNotPlaying) {
  Prepare(Read(DesignText(1, 2, "", EmptySlot(0, 0) + ChipSlot(0, 1, 0))));
  IChip* chip = ChipAt(0, 1);
  SessionInfo::current->rule->mode = PlayingMode::Gravity;
  Seconds(1);
  EXPECT_EQ(ChipAt(0, 1), chip);
  EXPECT_TRUE(AtRest(chip));
}

TEST_F(ChipGravityTest, AChipWhoseSlotWentIsParkedOrKilled) {
  Prepare(Read(DesignText(1, 2, "", EmptySlot(0, 0) + ChipSlot(0, 1, 0))));
  IChip* chip = ChipAt(0, 1);
  engine::Ref<IChip> ref = chip;
  Play(PlayingMode::Wait);
  chip->ParentRemove();
  Frames(5);
  EXPECT_FALSE(ILiveContent::Contains<IChip>([&](IChip* c) { return c == ref.get(); }))
      << "the chip left the board's live contents";
}

// A tall column filled from its generator: every chip falls up to eleven cells at full speed and
// still comes to rest in its own slot.
TEST_F(ChipGravityTest, ATallColumnFillsAndEveryChipComesToRest) {
  std::string slots;
  for (int y = 0; y < 11; ++y) slots += EmptySlot(0, y);
  slots += GeneratorSlot(0, 11);
  Prepare(Read(DesignText(1, 12, "", slots)));
  Play();
  ASSERT_GT(Settle(30), 0) << "the column did not settle";
  EXPECT_EQ(LiveChips(), 12);
  for (int y = 0; y < 12; ++y) EXPECT_TRUE(AtRest(ChipAt(0, y))) << y;
}

// ---- straight physic ----

struct GapCase {
  bool belowTaken;
  int2 expected;
};

class AcrossAGap : public ChipGravityTest, public testing::WithParamInterface<GapCase> {};

TEST_P(AcrossAGap, AChipFallsIntoTheSlotBelowTheGap) {
  // Column 0 has no slot at (0, 1).
  const GapCase c = GetParam();
  const std::string bottom = c.belowTaken ? ChipSlot(0, 0, 1) : EmptySlot(0, 0);
  Prepare(Read(DesignText(1, 3, "", bottom + ChipSlot(0, 2, 0))));
  ASSERT_EQ(Slot::HasSlot(0, 1), nullptr);
  IChip* chip = ChipAt(0, 2);
  Play();
  ASSERT_GT(Settle(), 0);
  EXPECT_EQ(ChipAt(c.expected.x, c.expected.y), chip);
  EXPECT_TRUE(AtRest(chip));
  const engine::Vector3 there = Slot::HasSlot(c.expected)->transform()->position();
  EXPECT_FLOAT_EQ(chip->transform()->position().y, there.y);
}

INSTANTIATE_TEST_SUITE_P(Gap, AcrossAGap, testing::Values(GapCase{false, {0, 0}}, GapCase{true, {0, 2}}));

struct BigCase {
  std::vector<int2> taken;  // cells below the 2 x 2 chip that hold a plain chip
  int2 root;                // where the chip's root comes to rest
};

class BigChipFall : public ChipGravityTest, public testing::WithParamInterface<BigCase> {};

TEST_P(BigChipFall, Falls2x2OnlyWhenEveryCellBelowIsFree) {
  engine::ComponentRegistry::Register<TestBigChip>("TestBigChip");
  AddTemplate(R"({"name":"BigChip","components":[{"type":"TestBigChip"}]})", "BigChip.json");
  const BigCase c = GetParam();
  std::string slots;
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 5; ++y) {
      const bool taken = std::find(c.taken.begin(), c.taken.end(), int2(x, y)) != c.taken.end();
      slots += taken ? ChipSlot(x, y, 0) : EmptySlot(x, y);
    }
  Prepare(Read(DesignText(2, 5, "", slots)));
  auto* big = Content::Emit<TestBigChip>("BigChip");
  big->BigSetup(Slot::HasSlot(0, 3), true);
  ASSERT_EQ(Slot::HasSlot(1, 4)->chip(), big);

  Play();
  ASSERT_GT(Settle(), 0);
  EXPECT_EQ(big->GetRootSlot(), Slot::HasSlot(c.root));
  EXPECT_TRUE(AtRest(big));
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 5; ++y) {
      const bool covered = x - c.root.x >= 0 && x - c.root.x < 2 && y - c.root.y >= 0 && y - c.root.y < 2;
      EXPECT_EQ(Slot::HasSlot(x, y)->chip() == big, covered) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Cells, BigChipFall,
                         testing::Values(BigCase{{}, {0, 0}},  // all the way down, not out of the board
                                         BigCase{{{1, 0}, {1, 1}, {1, 2}}, {0, 3}},  // one cell under it is taken
                                         BigCase{{{0, 0}, {0, 1}, {0, 2}}, {0, 3}},
                                         BigCase{{{1, 0}}, {0, 1}}));  // down to the row above the taken cell

// ---- realistic physic ----

struct SlideCase {
  const char* name;
  std::string column1;  // the slots of column 1 (column 0 holds chips at rows 0 to 2)
  bool chipOnTop;       // a resting chip above the sliding one
  bool generatorsFeed;  // the slide target is fed straight by a generator
  std::optional<int2> target;
};
void PrintTo(const SlideCase& c, std::ostream* os) { *os << c.name; }

class RealisticSlide : public ChipGravityTest, public testing::WithParamInterface<SlideCase> {};

TEST_P(RealisticSlide, ARestingChipSlidesDiagonallyOnlyWhereTheRuleLetsIt) {
  const SlideCase& c = GetParam();
  std::string slots = ChipSlot(0, 0, 0) + ChipSlot(0, 1, 1) + ChipSlot(0, 2, 2) +
                      (c.chipOnTop ? ChipSlot(0, 3, 0) : EmptySlot(0, 3)) + EmptySlot(1, 0) + EmptySlot(1, 1) +
                      c.column1;
  Prepare(Read(DesignText(2, 4, R"(physic="Realistic")", slots)));
  IChipPhysic* physic = SessionInfo::current->chipPhysic;
  ASSERT_EQ(physic, IChipPhysic::Get("Realistic"));
  // The search for generator-fed slots runs when gravity starts.
  Project::onPlayingModeChanged.Invoke(PlayingMode::Gravity);
  if (c.generatorsFeed) {
    auto* realistic = dynamic_cast<RealisticChipPhysic*>(physic);
    ASSERT_TRUE(realistic);
    EXPECT_TRUE(std::any_of(realistic->straightSlots.begin(), realistic->straightSlots.end(),
                            [](const engine::Ref<Slot>& s) { return s.get() == Slot::HasSlot(1, 1); }));
  }
  for (int draw = 0; draw < 8; ++draw) {  // both directions are tried, whatever the draw
    Slot* target = physic->GetFallingSlot(Slot::HasSlot(0, 2));
    EXPECT_EQ(target, c.target ? Slot::HasSlot(*c.target) : nullptr) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sides, RealisticSlide,
    testing::Values(SlideCase{"side missing, locked", "", true, false, int2(1, 1)},
                    SlideCase{"side empty, locked", EmptySlot(1, 2), true, false, std::nullopt},
                    SlideCase{"side empty, free above", EmptySlot(1, 2), false, false, int2(1, 1)},
                    SlideCase{"side holds a chip", ChipSlot(1, 2, 3), false, false, std::nullopt},
                    SlideCase{"target fed by a generator", GeneratorSlot(1, 2), false, true, std::nullopt}),
    [](const testing::TestParamInfo<SlideCase>& info) { return "Case" + std::to_string(info.index); });

TEST(ChipPhysicNames, EveryPhysicIsFoundByItsNameAndTheStraightOneIsTheDefault) {
  EXPECT_EQ(IChipPhysic::GetName(IChipPhysic::Get("Straight")), "Straight");
  EXPECT_EQ(IChipPhysic::GetName(IChipPhysic::Get("Realistic")), "Realistic");
  EXPECT_TRUE(dynamic_cast<StraightChipPhysic*>(IChipPhysic::defaultPhysic()));
  EXPECT_EQ(IChipPhysic::Get(""), IChipPhysic::defaultPhysic());
  EXPECT_EQ(IChipPhysic::Get("Sideways"), IChipPhysic::defaultPhysic());
  EXPECT_EQ(IChipPhysic::physics().size(), 2u);
}

// ---- walls ----

// A 2 x 4 board, a chip at the top of column 0 and the rest empty, with wall records.
struct WallCase {
  const char* name;
  std::string records;  // slot records of the wall extension
  int2 rest;            // where the chip comes to rest
};
void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }

class FallingWithWalls : public ChipGravityTest, public testing::WithParamInterface<WallCase> {};

TEST_P(FallingWithWalls, AChipStopsOnAHorizontalWallAndNothingElse) {
  const WallCase& c = GetParam();
  std::string slots = ChipSlot(0, 3, 0);
  for (int2 p : {int2(0, 0), int2(0, 1), int2(0, 2), int2(1, 0), int2(1, 1), int2(1, 2), int2(1, 3)})
    slots += EmptySlot(p.x, p.y);
  std::string text = DesignText(2, 4, "", slots);
  text.replace(text.find("<extensions />"), 14,
               "<extensions><exten type=\"Wall\">" + c.records + "</exten></extensions>");
  Prepare(Read(text));
  IChip* chip = ChipAt(0, 3);
  ASSERT_TRUE(chip);
  Play();
  ASSERT_GT(Settle(), 0);
  EXPECT_EQ(ChipAt(c.rest.x, c.rest.y), chip) << c.name;
  EXPECT_TRUE(AtRest(chip));
  // The slot just above the wall keeps no target below it.
  if (c.rest.y > 0) {
    const Slot* above = Slot::HasSlot(c.rest);
    EXPECT_EQ(above->falling.Get(Side::Bottom).get(), nullptr);
    EXPECT_NE(Slot::HasSlot(c.rest + Side::Bottom), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Walls, FallingWithWalls,
    testing::Values(
        WallCase{"no wall", "", {0, 0}},
        // "h" on a slot is the wall below it.
        WallCase{"wall under row 1", R"~(<slot coord="(0, 1)"><param name="h" value="1" /></slot>)~", {0, 1}},
        WallCase{"wall under the chip", R"~(<slot coord="(0, 3)"><param name="h" value="1" /></slot>)~", {0, 3}},
        // A wall in the next column or a vertical one leaves the column open.
        WallCase{"wall in another column", R"~(<slot coord="(1, 2)"><param name="h" value="1" /></slot>)~", {0, 0}},
        WallCase{"vertical wall", R"~(<slot coord="(1, 2)"><param name="v" value="1" /></slot>)~", {0, 0}},
        // Flag value 0 is no wall.
        WallCase{"flag off", R"~(<slot coord="(0, 1)"><param name="h" value="0" /></slot>)~", {0, 0}}),
    [](const testing::TestParamInfo<WallCase>& info) { return "Case" + std::to_string(info.index); });

// A generator above a wall feeds only the cells above it; the cells below stay empty.
TEST_F(ChipGravityTest, AGeneratorDoesNotFeedPastAWall) {
  std::string text = DesignText(1, 4, "", EmptySlot(0, 0) + EmptySlot(0, 1) + EmptySlot(0, 2) + GeneratorSlot(0, 3));
  text.replace(
      text.find("<extensions />"), 14,
      R"~(<extensions><exten type="Wall"><slot coord="(0, 2)"><param name="h" value="1" /></slot></exten></extensions>)~");
  Prepare(Read(text));
  Play();
  ASSERT_GT(Settle(), 0);
  EXPECT_TRUE(AtRest(ChipAt(0, 3)));
  EXPECT_TRUE(AtRest(ChipAt(0, 2)));
  EXPECT_EQ(ChipAt(0, 1), nullptr);
  EXPECT_EQ(ChipAt(0, 0), nullptr);
  EXPECT_EQ(LiveChips(), 2);
}

// ---- a chip at rest wakes on every path that lets it move ----

// A board at rest costs no question at all: every chip's routine is parked. Freeing a slot wakes
// the chips whose rest it ends, and they move on the very fixed step at which a chip asked at
// every step would have: the first one after the change, each handed on to the slot below at
// once; the chip above, started after the one it rested on, is asked after that one moved.
TEST_F(ChipGravityTest, ARestingBoardAsksNothingAndAFreedSlotMovesItsChipsAtTheNextFixedStep) {
  Prepare(Read(DesignText(2, 3, "",
                          ChipSlot(0, 0, 0) + ChipSlot(0, 1, 1) + ChipSlot(0, 2, 2) + ChipSlot(1, 0, 0) +
                              ChipSlot(1, 1, 1) + ChipSlot(1, 2, 2))));
  IChip* bottom = ChipAt(0, 0);
  IChip* middle = ChipAt(0, 1);
  IChip* top = ChipAt(0, 2);
  ASSERT_TRUE(bottom && middle && top);
  Play();
  ASSERT_GT(Settle(), 0);
  engine::World& world = engine::World::Get();
  EXPECT_GE(world.asleepCount(), 6u);
  const unsigned long long asked = world.idleQuestions();
  Frames(60);
  EXPECT_EQ(world.idleQuestions(), asked) << "a resting chip was asked";

  bottom->Kill();
  world.Step(engine::Time::fixedDeltaTime);  // exactly one fixed step
  EXPECT_EQ(middle->slot.get(), Slot::HasSlot(0, 0));
  EXPECT_EQ(top->slot.get(), Slot::HasSlot(0, 1));
  EXPECT_TRUE(middle->falling && top->falling);
  EXPECT_FALSE(middle->transform()->localPosition == engine::Vector3::zero());
  EXPECT_LE(world.idleQuestions(), asked + 2) << "only the chips the freed slot concerns are asked";
  ASSERT_GT(Settle(), 0);
  EXPECT_EQ(ChipAt(0, 0), middle);
  EXPECT_EQ(ChipAt(0, 1), top);
  EXPECT_TRUE(AtRest(middle) && AtRest(top));
}

// A 2 x 2 board: chip `top` rests on chip `bottom` in column 0, column 1 is empty. Each case
// frees or changes something under the resting chip by its own path (or displaces the chip
// itself) and names where the chip must end up, at rest. A chip that slept through the change
// would stay where it was, or off the centre of its slot.
struct WakeCase {
  const char* name;
  void (*change)(IChip* top, IChip* bottom);
  int2 restsAt;
};

void PrintTo(const WakeCase& c, std::ostream* os) { *os << c.name; }

class RestingChipWakes : public ChipGravityTest, public testing::WithParamInterface<WakeCase> {};

TEST_P(RestingChipWakes, OnEveryPathThatLetsItMove) {
  const WakeCase& c = GetParam();
  Prepare(Read(DesignText(2, 2, "", ChipSlot(0, 0, 0) + ChipSlot(0, 1, 1) + EmptySlot(1, 0) + EmptySlot(1, 1))));
  IChip* bottom = ChipAt(0, 0);
  IChip* top = ChipAt(0, 1);
  ASSERT_TRUE(bottom && top);
  Play();
  ASSERT_GT(Settle(), 0);
  ASSERT_EQ(ChipAt(0, 1), top);
  c.change(top, bottom);
  ASSERT_GT(Settle(), 0) << c.name;
  EXPECT_EQ(ChipAt(c.restsAt.x, c.restsAt.y), top) << c.name;
  EXPECT_TRUE(AtRest(top)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RestingChipWakes,
    testing::Values(WakeCase{"ChipBelowKilled", [](IChip*, IChip* bottom) { bottom->Kill(); }, {0, 0}},
                    WakeCase{"ChipBelowDestroyed",
                             [](IChip*, IChip* bottom) { engine::GameObject::Destroy(bottom->gameObject()); },
                             {0, 0}},
                    WakeCase{"ChipBelowLetGoByItsSlot", [](IChip*, IChip* bottom) { bottom->ParentRemove(); }, {0, 0}},
                    WakeCase{"ChipBelowMovedToAnotherSlot",
                             [](IChip*, IChip* bottom) { Slot::HasSlot(1, 0)->chip(bottom); },
                             {0, 0}},
                    WakeCase{"ChipBelowFreedWhileGravityIsLocked",
                             [](IChip* top, IChip* bottom) {
                               ISlotContent::gravityLockers.emplace_back(top);
                               bottom->Kill();
                               engine::World::Get().Run(10, 1.f / 60.f);
                               EXPECT_EQ(Slot::HasSlot(0, 1)->chip(), top) << "fell while gravity was locked";
                               ISlotContent::gravityLockers.clear();
                             },
                             {0, 0}},
                    WakeCase{"ChipBelowFreedOutOfGravity",
                             [](IChip* top, IChip* bottom) {
                               SessionInfo::current->rule->mode = PlayingMode::Wait;
                               bottom->Kill();
                               engine::World::Get().Run(10, 1.f / 60.f);
                               EXPECT_EQ(Slot::HasSlot(0, 1)->chip(), top) << "fell out of the gravity mode";
                               SessionInfo::current->rule->mode = PlayingMode::Gravity;
                             },
                             {0, 0}},
                    WakeCase{"GravityTurnedTowardsAnEmptySlot",
                             [](IChip* top, IChip*) {
                               Slot* own = top->slot.get();
                               own->ClearFalling();
                               own->SetFalling(Side::Right, nullptr);
                               own->CulculateFallingSlot();
                             },
                             {1, 0}},  // and on down column 1
                    WakeCase{"ChipDisplacedOffTheCentre",
                             [](IChip* top, IChip*) {
                               top->transform()->localPosition = {0.2f, 0.3f, 0};
                             },
                             {0, 1}},
                    WakeCase{"ChipPlacedOffTheCentreInTheWorld",
                             [](IChip* top, IChip*) {
                               top->transform()->SetPosition(top->transform()->position() +
                                                             engine::Vector3(0.2f, 0, 0));
                             },
                             {0, 1}},
                    WakeCase{"ChipHandedToAnotherSlot",
                             [](IChip* top, IChip*) { Slot::HasSlot(1, 1)->chip(top); },
                             {1, 0}},  // travels there, then falls on
                    WakeCase{"ChipBelowFreedWhileTheSessionDoesNotPlay",
                             [](IChip* top, IChip* bottom) {
                               SessionInfo::current->isPlaying = false;
                               bottom->Kill();
                               engine::World::Get().Run(10, 1.f / 60.f);
                               EXPECT_EQ(Slot::HasSlot(0, 1)->chip(), top) << "fell while the session did not play";
                               SessionInfo::current->isPlaying = true;
                             },
                             {0, 0}},
                    WakeCase{"ChipBelowFreedWhileItsSlotTakesNoPartInGravity",
                             [](IChip* top, IChip* bottom) {
                               top->slot->SetGravity(false);
                               bottom->Kill();
                               engine::World::Get().Run(10, 1.f / 60.f);
                               EXPECT_EQ(Slot::HasSlot(0, 1)->chip(), top) << "fell with gravity off in its slot";
                               top->slot->SetGravity(true);
                             },
                             {0, 0}},
                    WakeCase{"ChipBelowFreedWhileTheChipIsBeingDestroyed",
                             [](IChip* top, IChip* bottom) {
                               top->SetDestroying(true);
                               bottom->Kill();
                               engine::World::Get().Run(10, 1.f / 60.f);
                               EXPECT_EQ(Slot::HasSlot(0, 1)->chip(), top) << "fell while being destroyed";
                               top->SetDestroying(false);  // as a pooled chip is handed out again
                             },
                             {0, 0}},
                    WakeCase{"ThePhysicTurnedRealisticLetsItSlide",
                             [](IChip*, IChip*) {
                               IChipPhysic* realistic = IChipPhysic::Get("Realistic");
                               realistic->Initialize();
                               SessionInfo::current->chipPhysic = realistic;
                             },
                             {1, 0}}),
    [](const testing::TestParamInfo<WakeCase>& info) { return std::string(info.param.name); });
