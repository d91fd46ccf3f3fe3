/*
 * Checks how PoolManager parks and hands back pieces, effects, hint markers and particle effects.
 * It reaches pieces and effects through static tables of callbacks, so the fixture puts in tables
 * for fake components, registers those components and loads small JSON templates that name them.
 * The templates go into a Content object, and the tests then ask the pools for clones by template
 * name. The tables and the live list are static and outlive a test: SetUp saves the tables and
 * clears the list, TearDown undoes both. The last test drives the two pool containers directly,
 * without a PoolManager.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "kit/content/Content.h"
#include "kit/pool/PoolManager.h"
#include "kit/ui/SpriteHelper.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Stand-ins for the board's pieces and effects, carrying what the pools touch.
struct FakeChip : ILiveContent {
  bool falling = false, destroying = false;
  // Raised by the hooks and table callbacks, so a test can tell that a step ran and how often.
  int inits = 0, kills = 0, sortResets = 0;
  void Initialize() override { ++inits; }
  void OnKill() override { ++kills; }
};
// Derives from FakeChip because the bomb tables reuse the chip's callbacks, which cast to
// FakeChip.
struct FakeBomb : FakeChip {
  Ref<GameObject> slot;
  // -1 is a value no test passes, so a direction that was never set shows.
  int direction = -1;
};
struct FakeEffect : ILiveContent {
  bool isStarted = false;
  int stops = 0, inits = 0, kills = 0;
  void Initialize() override { ++inits; }
  void OnKill() override { ++kills; }
};
struct FakeLine : FakeEffect {
  std::vector<Ref<FakeEffect>> rocketHeads;
};
// Adds no members; its type alone is what isKept looks for.
struct FakeScore : FakeEffect {};

// True for exactly one entry. False therefore means absent or listed more than once, so a
// component that joined twice fails the positive checks.
bool InLiveList(const ILiveContent* c) {
  const auto& all = ILiveContent::all();
  return std::count_if(all.begin(), all.end(), [&](const Ref<ILiveContent>& r) { return r.get() == c; }) == 1;
}

class PoolTest : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ILiveContent::ClearList();
    savedChip = PoolManager::simpleChipKind;
    savedRocket = PoolManager::rocketKind;
    savedBomb = PoolManager::grayBombKind;
    savedEffect = PoolManager::effectKind;

    // These names are the "type" strings of the templates below; the two must stay in step.
    ComponentRegistry::Register<FakeChip>("TestChip");
    ComponentRegistry::Register<FakeBomb>("TestBomb");
    ComponentRegistry::Register<FakeEffect>("TestEffect");
    ComponentRegistry::Register<FakeLine>("TestLine");
    ComponentRegistry::Register<FakeScore>("TestScore");

    auto chip = PoolManager::PieceKind::Of<FakeChip>();
    chip.clearFlags = [](ILiveContent* c) {
      auto* f = static_cast<FakeChip*>(c);
      f->falling = f->destroying = false;
    };
    chip.resetOrderSprite = [](ILiveContent* c) { ++static_cast<FakeChip*>(c)->sortResets; };
    PoolManager::simpleChipKind = chip;
    auto bomb = PoolManager::PieceKind::Of<FakeBomb>();
    bomb.clearFlags = chip.clearFlags;
    bomb.resetOrderSprite = chip.resetOrderSprite;
    bomb.clearSlot = [](ILiveContent* c) { static_cast<FakeBomb*>(c)->slot = nullptr; };
    bomb.init = [](ILiveContent* c, int d) { static_cast<FakeBomb*>(c)->direction = d; };
    PoolManager::rocketKind = bomb;
    PoolManager::grayBombKind = bomb;
    // A copy of the rocket table except that nothing receives a direction.
    PoolManager::grayBombKind.init = nullptr;
    PoolManager::EffectKind fx;
    // Looks for the base type, so FakeLine and FakeScore components are found as well.
    fx.find = [](GameObject* go) -> ILiveContent* { return go->GetComponent<FakeEffect>(); };
    // Decides by type alone. A plain FakeEffect is not kept here, whatever its template is called.
    fx.isKept = [](ILiveContent* c) { return dynamic_cast<FakeLine*>(c) || dynamic_cast<FakeScore*>(c); };
    // Gives an empty list for anything but a FakeLine, so other effects bring no heads along.
    fx.rocketHeads = [](ILiveContent* c) {
      std::vector<ILiveContent*> heads;
      if (auto* line = dynamic_cast<FakeLine*>(c))
        for (auto& h : line->rocketHeads) heads.push_back(h.get());
      return heads;
    };
    fx.stop = [](ILiveContent* c) { ++static_cast<FakeEffect*>(c)->stops; };
    fx.clearStarted = [](ILiveContent* c) { static_cast<FakeEffect*>(c)->isStarted = false; };
    PoolManager::effectKind = fx;

    // The GrayBomb template deliberately carries TestEffect instead of TestBomb, so that asking
    // for a gray bomb meets a clone without the right component. SimpleChip has two icons so that
    // a changed look can be told from the plain one.
    std::vector<GameObject*> templates{
        TemplateLibrary::LoadText(R"({"name":"SimpleChip","components":[{"type":"TestChip"}],
            "children":[{"name":"Icons","components":[{"type":"SpriteHelper","helperInfos":[
                {"type":"Main","go":"Icons/Plain"},{"type":"GrayBomb","go":"Icons/Bomb"}]}],
              "children":[{"name":"Plain"},{"name":"Bomb"}]}]})",
                                  "SimpleChip.json"),
        TemplateLibrary::LoadText(R"({"name":"CrossGrayBomb","components":[{"type":"TestBomb"}]})",
                                  "CrossGrayBomb.json"),
        TemplateLibrary::LoadText(R"({"name":"GrayBomb","components":[{"type":"TestEffect"}]})", "GrayBomb.json"),
        TemplateLibrary::LoadText(R"({"name":"LineExplosionEffect","components":[{"type":"TestLine"}]})", "Line.json"),
        TemplateLibrary::LoadText(R"({"name":"RocketHead","components":[{"type":"TestEffect"}]})", "RocketHead.json"),
        TemplateLibrary::LoadText(R"({"name":"ScoreEffect","components":[{"type":"TestScore"}]})", "ScoreEffect.json"),
        TemplateLibrary::LoadText(R"({"name":"ChipExplosionEffectNew","components":[{"type":"TestEffect"}]})",
                                  "Chip.json"),
        TemplateLibrary::LoadText(R"({"name":"SparkEffect","components":[{"type":"TestEffect"}]})", "Spark.json"),
    };
    auto* host = GameObject::Create("Content");
    auto* content = host->AddComponent<Content>();
    // Filled before Initialize, so that the entries are there when it runs.
    for (auto* t : templates) content->cItems.push_back({t, ""});
    content->Initialize();

    // The gray start tint differs from both table colors, which shows whether a marker was tinted:
    // index 0 is red, index 1 green.
    suggestionTemplate = TemplateLibrary::LoadText(R"({"name":"Suggestion",
        "components":[{"type":"SpriteRenderer","color":[0.5,0.5,0.5,1]},
                      {"type":"Fx_Suggestion","spriteRenderer":".","colors":[[1,0,0,1],[0,1,0,1]]}]})",
                                                   "Suggestion.json");
    // One particle living 0.05 s from a system of 0.03 s. In steps of 0.02 s it still lives after
    // two steps (0.04 s) and is over after five (0.10 s).
    flowerTemplate = TemplateLibrary::LoadText(R"({"name":"Fx2Hoa","components":[{"type":"Fx_Particle"}],
        "children":[{"name":"Particles","components":[{"type":"ParticleSystem","duration":0.03,
            "burst":1,"rateOverTime":0,"startLifetime":[0.05,0.05]}]}]})",
                                               "Fx2Hoa.json");
    // Has no particle system, so there is nothing whose end could hide it later.
    smokeTemplate =
        TemplateLibrary::LoadText(R"({"name":"Smoke","components":[{"type":"Fx_Particle"}]})", "Smoke.json");
    pools = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    pools->fx_Suggestion = suggestionTemplate->GetComponent<Fx_Suggestion>();
    pools->fx_2Hoa = flowerTemplate->GetComponent<Fx_Particle>();
    pools->fxSmoke = smokeTemplate->GetComponent<Fx_Particle>();
  }
  void TearDown() override {
    // Without this the next test in the process would run with callbacks that cast to the fakes.
    PoolManager::simpleChipKind = savedChip;
    PoolManager::rocketKind = savedRocket;
    PoolManager::grayBombKind = savedBomb;
    PoolManager::effectKind = savedEffect;
    ILiveContent::ClearList();
    WorldTest::TearDown();
  }
  // Parked objects hang under named groups below the PoolManager.
  Transform* Group(const std::string& name) const { return pools->transform()->Find(name); }

  PoolManager* pools = nullptr;
  GameObject* suggestionTemplate = nullptr;
  GameObject* flowerTemplate = nullptr;
  GameObject* smokeTemplate = nullptr;
  PoolManager::PieceKind savedChip, savedRocket, savedBomb;
  PoolManager::EffectKind savedEffect;
};

}  // namespace

TEST_F(PoolTest, ParkedChipComesBackUnderItsTemplateNameAndRejoinsTheLiveList) {
  auto* chip = dynamic_cast<FakeChip*>(pools->GetSimpleChip());
  ASSERT_NE(chip, nullptr);
  EXPECT_EQ(chip->gameObject()->name, "SimpleChip");
  EXPECT_TRUE(InLiveList(chip));
  EXPECT_EQ(chip->inits, 1);
  auto* helper = chip->GetComponentInChildren<SpriteHelper>();
  // Moved away from Main first, so that finding Main after the store proves a reset.
  helper->SetHelper("GrayBomb");
  chip->falling = chip->destroying = true;

  // The checks up to the count run before the next get, so they pin what parking itself does, not
  // what handing out repairs.
  pools->StoreSimpleChip(chip);
  EXPECT_FALSE(InLiveList(chip));
  EXPECT_FALSE(chip->gameObject()->activeSelf());
  ASSERT_NE(Group("Group_Chip"), nullptr);
  EXPECT_EQ(chip->transform()->parent(), Group("Group_Chip"));
  EXPECT_EQ(chip->kills, 1);
  EXPECT_FALSE(chip->falling);
  EXPECT_FALSE(chip->destroying);
  EXPECT_EQ(chip->sortResets, 1);
  EXPECT_EQ(helper->currentType, SpriteHelper::HelperInfo::HelperType::Main);  // the plain look is back
  EXPECT_EQ(pools->SimpleChipPool.Count(), 1);

  chip->falling = true;  // whatever happened while parked, it comes back clean
  auto* again = pools->GetSimpleChip();
  // The same pointer shows reuse instead of a new clone, and the count falls from 1 to 0.
  EXPECT_EQ(again, chip);
  EXPECT_EQ(again->gameObject()->name, "SimpleChip");
  EXPECT_TRUE(again->gameObject()->activeSelf());
  EXPECT_TRUE(InLiveList(again));
  EXPECT_EQ(chip->inits, 2);  // Initialize ran anew
  EXPECT_FALSE(chip->falling);
  EXPECT_EQ(pools->SimpleChipPool.Count(), 0);
}

// With two entries for one chip, two callers would hold the same object. The second store must
// leave the count at 1, so the first get empties the pool and the second makes a new clone.
TEST_F(PoolTest, AChipStoredTwiceIsHandedOutOnce) {
  auto* chip = pools->GetSimpleChip();
  pools->StoreSimpleChip(chip);
  pools->StoreSimpleChip(chip);
  EXPECT_EQ(pools->SimpleChipPool.Count(), 1);
  auto* first = pools->GetSimpleChip();
  auto* second = pools->GetSimpleChip();
  EXPECT_EQ(first, chip);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, chip);
  EXPECT_EQ(second->gameObject()->name, "SimpleChip");
  EXPECT_TRUE(InLiveList(first));
  EXPECT_TRUE(InLiveList(second));
}

TEST_F(PoolTest, LineBombsGetTheirDirectionAndLoseTheirSlotWhenParked) {
  auto* bomb = dynamic_cast<FakeBomb*>(pools->GetRocket(2));  // Random, from an empty pool
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(bomb->gameObject()->name, "CrossGrayBomb");
  EXPECT_EQ(bomb->direction, 2);
  // Set so that the null after the store shows clearSlot ran.
  bomb->slot = GameObject::Create("slot");
  pools->StoreRocket(bomb);
  EXPECT_EQ(bomb->slot, nullptr);
  EXPECT_EQ(bomb->transform()->parent(), Group("Group_Rocket"));
  EXPECT_EQ(pools->GetRocket(7), bomb);  // not a direction: left as it was
  EXPECT_EQ(bomb->direction, 2);
  pools->StoreRocket(bomb);
  // 0 is a real direction and must replace the 2, unlike the 7 above.
  EXPECT_EQ(pools->GetRocket(0), bomb);
  EXPECT_EQ(bomb->direction, 0);
}

TEST_F(PoolTest, WhatTheRegistryCannotMakeGivesNothing) {
  // "GrayBomb" is registered, but not as a bomb: the stray clone goes again.
  std::vector<std::string> lines;
  // The sink holds a reference to the local vector, so it has to be removed before the test
  // returns.
  Log::SetSink([&](LogLevel, const std::string& l) { lines.push_back(l); });
  EXPECT_EQ(pools->GetGrayBomb(), nullptr);
  EXPECT_EQ(pools->GetFx("NoSuchEffect"), nullptr);
  Log::SetSink({});
  // One line for each of the two failed requests.
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_TRUE(ILiveContent::all().empty());
  // Destroyed objects are looked up only after a step, which lets the removal finish.
  World::Get().Step(0.02f);
  EXPECT_EQ(GameObject::Find("GrayBomb"), nullptr);
  // Without a registry at all.
  GameObject::Destroy(GameObject::Find("Content"));
  World::Get().Step(0.02f);
  EXPECT_EQ(pools->GetSimpleChip(), nullptr);
}

TEST_F(PoolTest, EffectsReturnToTheirPoolWithTheirRocketHeads) {
  auto* line = dynamic_cast<FakeLine*>(pools->GetFx("LineExplosionEffect"));
  ASSERT_NE(line, nullptr);
  auto* h1 = dynamic_cast<FakeEffect*>(pools->GetFx("RocketHead"));
  auto* h2 = dynamic_cast<FakeEffect*>(pools->GetFx("RocketHead"));
  // Only the line is stored below; the heads must follow through this list.
  line->rocketHeads = {h1, h2};
  line->isStarted = h1->isStarted = true;

  pools->StoreFx(line);
  Transform* group = Group("Group_RocketFx");
  ASSERT_NE(group, nullptr);
  // The cast gives the braced list a single element type; without it the loop would not compile.
  for (FakeEffect* e : {static_cast<FakeEffect*>(line), h1, h2}) {
    EXPECT_FALSE(InLiveList(e));
    EXPECT_FALSE(e->gameObject()->activeSelf());
    EXPECT_EQ(e->transform()->parent(), group);
    EXPECT_EQ(e->stops, 1);
    EXPECT_EQ(e->kills, 1);
    EXPECT_FALSE(e->isStarted);
  }
  // Two names, LineExplosionEffect and RocketHead, though three objects are parked.
  EXPECT_EQ(pools->fxPool.Count(), 2);  // names, not objects
  EXPECT_EQ(pools->fxPool.Count("RocketHead"), 2);

  // A parked effect is handed out by its name, as a fresh emission would be named.
  ILiveContent* reused = pools->GetFx("RocketHead");
  // The last one parked comes out first: h1 went in before h2.
  EXPECT_EQ(reused, h2);
  EXPECT_EQ(reused->gameObject()->name, "RocketHead");
  EXPECT_TRUE(reused->gameObject()->activeSelf());
  EXPECT_TRUE(InLiveList(reused));
  EXPECT_EQ(h2->inits, 2);
  EXPECT_EQ(pools->GetFx("LineExplosionEffect"), line);
}

// SparkEffect and ChipExplosionEffectNew carry the same component type, for which isKept says no,
// yet only the spark is destroyed. So the type is not the only thing that lets an effect be
// parked; ScoreEffect is the case kept by its type.
TEST_F(PoolTest, OnlyTheKeptKindsOfEffectAreParked) {
  auto* spark = pools->GetFx("SparkEffect");
  auto* score = pools->GetFx("ScoreEffect");
  auto* chipFx = pools->GetFx("ChipExplosionEffectNew");
  pools->StoreFx(spark);
  pools->StoreFx(score);
  pools->StoreFx(chipFx);
  // Read before the step below; the pointer must not be used after it.
  EXPECT_TRUE(spark->IsDestroyed());
  EXPECT_FALSE(InLiveList(spark));
  World::Get().Step(0.02f);
  EXPECT_EQ(GameObject::Find("SparkEffect"), nullptr);
  EXPECT_EQ(pools->fxPool.Count("SparkEffect"), 0);
  EXPECT_EQ(pools->fxPool.Count("ScoreEffect"), 1);
  EXPECT_EQ(pools->fxPool.Count("ChipExplosionEffectNew"), 1);
  // Destroying the clone must leave its template usable.
  auto* fresh = pools->GetFx("SparkEffect");
  EXPECT_NE(fresh, nullptr);
}

TEST_F(PoolTest, HintMarkersAreTintedShownAndParkedAgain) {
  auto* red = pools->CreateSuggestion({1, 2, 0}, 0);
  auto* unknown = pools->CreateSuggestion({3, 4, 0}, 100);  // beyond the table: keeps its tint
  ASSERT_NE(red, nullptr);
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(red->transform()->parent(), Group("GroupSuggestion"));
  EXPECT_EQ(red->transform()->position(), Vector3(1, 2, 0));
  EXPECT_EQ(red->spriteRenderer->color, Color(1, 0, 0, 1));
  EXPECT_EQ(unknown->spriteRenderer->color, Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(pools->listSuggestion.size(), 2u);

  pools->HideSuggestion();
  EXPECT_TRUE(pools->listSuggestion.empty());
  EXPECT_FALSE(red->gameObject()->activeSelf());
  EXPECT_EQ(pools->poolSuggestion.Count(), 2);
  pools->HideSuggestion();  // nothing shown: nothing happens
  EXPECT_TRUE(pools->listSuggestion.empty());

  // Index 1 turns the marker that had kept its gray tint green, and the count goes from 2 to 1.
  auto* reused = pools->CreateSuggestion({0, 0, 0}, 1);
  EXPECT_EQ(reused, unknown);  // the one parked last
  EXPECT_TRUE(reused->gameObject()->activeSelf());
  EXPECT_EQ(reused->spriteRenderer->color, Color(0, 1, 0, 1));
  EXPECT_EQ(pools->poolSuggestion.Count(), 1);
}

TEST_F(PoolTest, ParticleEffectHidesItselfWhenItsSystemStopsAndGoesBackToItsPool) {
  bool callerHeard = false;
  Fx_Particle* flower = pools->CreateFx2Hoa({5, 5, 0}, 3);
  ASSERT_NE(flower, nullptr);
  // Added by the caller on top of the return to the pool; both must happen on hiding.
  flower->AddHideAction([&] { callerHeard = true; });
  auto* particles = flower->GetComponentInChildren<ParticleSystem>();
  ASSERT_NE(particles, nullptr);
  EXPECT_TRUE(particles->IsAlive()) << "showing the effect plays its system";
  // 0.04 s in all, less than the particle's life of 0.05 s, so the effect must still show.
  World::Get().Run(2, 0.02f);
  EXPECT_TRUE(flower->gameObject()->activeSelf());
  // Now 0.10 s, past the particle's life.
  World::Get().Run(3, 0.02f);
  EXPECT_FALSE(flower->gameObject()->activeSelf());
  EXPECT_TRUE(callerHeard);
  EXPECT_EQ(pools->poolFx2Hoa.Count(), 1);
  // Reused: the caller's action of the last use is gone.
  callerHeard = false;
  EXPECT_FALSE(particles->IsAlive());
  EXPECT_EQ(pools->CreateFx2Hoa({0, 0, 0}, 0), flower);
  EXPECT_TRUE(particles->IsAlive()) << "a reused effect plays its system again";
  // 0.12 s is enough for a second full run. The count of 1 shows the effect was parked again, and
  // the flag left false shows the old action did not run.
  World::Get().Run(6, 0.02f);
  EXPECT_FALSE(callerHeard);
  EXPECT_EQ(pools->poolFx2Hoa.Count(), 1);
  // An effect without a particle system hides at once.
  Fx_Particle* smoke = pools->CreateFxSmoke({1, 1, 0});
  ASSERT_NE(smoke, nullptr);
  EXPECT_FALSE(smoke->gameObject()->activeSelf());
  // Already parked when the call returns, so the caller holds an effect that the pool may hand out
  // again.
  EXPECT_EQ(pools->poolFxSmoke.Count(), 1);
}

// A suite of its own, as the containers need the world but none of the PoolTest tables or
// templates.
class ObjectPoolingTest : public morvi_test::WorldTest {};

TEST_F(ObjectPoolingTest, ActionsAndCounts) {
  int resets = 0, inits = 0;
  // The first callback runs for an object handed out, the second when New finds the pool empty.
  ObjectPooling<GameObject> pool(
      4, [&](GameObject*) { ++resets; }, [&] { ++inits; });
  EXPECT_EQ(pool.New(), nullptr);
  EXPECT_EQ(inits, 1);
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  pool.Store(a);
  pool.Store(b);
  // Already parked, so a, b, a counts as 2.
  pool.Store(a);
  EXPECT_EQ(pool.Count(), 2);
  // b was parked last and would be next out; New has to pass over it and give a.
  GameObject::Destroy(b);  // a parked object whose scene ended is never handed out
  World::Get().Step(0.02f);
  EXPECT_EQ(pool.New(), a);
  // One reset for a alone: neither storing nor the skipped b counts.
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(pool.New(), nullptr);

  MultiObjectPooling<GameObject> multi;
  EXPECT_EQ(multi.New("x"), nullptr);
  auto* c = GameObject::Create("c");
  auto* d = GameObject::Create("d");
  multi.Store("fx", a);
  multi.Store("fx", c);
  multi.Store("fx", d);
  // Storing d again adds nothing: a, c and d make 3 objects under 1 name.
  multi.Store("fx", d);
  EXPECT_EQ(multi.Count(), 1);
  EXPECT_EQ(multi.Count("fx"), 3);
  // Last in, first out within a name, while another name finds nothing.
  EXPECT_EQ(multi.New("fx"), d);
  EXPECT_EQ(multi.New("other"), nullptr);
}
