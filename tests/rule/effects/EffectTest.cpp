// The board's effects with the game's own templates: particle effects live as long as their
// particles and then go back to the effect pool (or go for good), a line explosion takes its
// rocket heads back with it, a collected piece's icon flies to its goal counter which changes on
// arrival, the sideways hop of the carrot icon, and the bombs' destroying clips.
#include <algorithm>
#include <string>
#include <vector>

#include "board/goals/MergeGoal.h"
#include "board/goals/TargetCounter.h"
#include "engine/Time.h"
#include "engine/anim/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "kit/anim/ContentAnimator.h"
#include "rule/bombs/CrossGrayBomb.h"
#include "rule/bombs/GrayBomb.h"
#include "rule/effects/CarrotCollectionEffect.h"
#include "rule/effects/CollectionEffect.h"
#include "rule/effects/LineExplosionEffect.h"
#include "rule/effects/ParticleEffect.h"
#include "tests/rule/bombs/BombFixture.h"

namespace bomb_test {
namespace {

class EffectTest : public BombTest {
 protected:
  static bool IsLive(const ILiveContent* c) {
    const auto& all = ILiveContent::all();
    return std::any_of(all.begin(), all.end(), [c](const engine::Ref<ILiveContent>& r) { return r.get() == c; });
  }
};

TEST_F(EffectTest, APooledParticleEffectGoesBackToItsPoolOnceItsParticlesHaveDied) {
  Board(3, 3);
  auto* fx = dynamic_cast<ParticleEffect*>(pools->GetFx("ChipExplosionEffectNew"));
  ASSERT_NE(fx, nullptr);
  engine::Ref<ParticleEffect> ref(fx);
  auto* ps = fx->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  fx->transform()->SetPosition({1.5f, 1.5f, 0});
  fx->Play();
  ASSERT_GT(ps->particleCount(), 0);
  const int burst = ps->particleCount();
  const int lifeFrames = int(ps->totalLifetime() / kFrame);

  Frames(lifeFrames - 2);
  EXPECT_TRUE(fx->gameObject()->activeSelf());
  EXPECT_TRUE(IsLive(fx));
  EXPECT_EQ(pools->fxPool.Count("ChipExplosionEffectNew"), 0);

  Frames(4);
  ASSERT_TRUE(ref.IsPresent());  // parked, not destroyed
  EXPECT_FALSE(fx->gameObject()->activeSelf());
  EXPECT_FALSE(IsLive(fx));
  EXPECT_FALSE(ps->IsAlive());
  EXPECT_EQ(pools->fxPool.Count("ChipExplosionEffectNew"), 1);

  // Taken again it is the same effect, and it plays anew.
  EXPECT_EQ(pools->GetFx("ChipExplosionEffectNew"), fx);
  fx->Play();
  EXPECT_EQ(ps->particleCount(), burst);
  EXPECT_TRUE(IsLive(fx));
}

TEST_F(EffectTest, AnEffectThatIsNotKeptGoesForGoodAtTheEndOfItsLongestSystem) {
  Board(3, 3);
  auto* fx = dynamic_cast<ParticleEffect*>(pools->GetFx("BombExplosionEffect"));
  ASSERT_NE(fx, nullptr);
  engine::Ref<ParticleEffect> ref(fx);
  fx->Play();
  // The effect's life is the longest of its systems, its own and its children's.
  float longest = 0;
  for (auto* ps : fx->GetComponentsInChildren<engine::ParticleSystem>())
    longest = std::max(longest, ps->totalLifetime());
  ASSERT_GT(longest, 0.f);
  EXPECT_DOUBLE_EQ(fx->deathTime, engine::Time::time + longest);
  Frames(int(longest / kFrame) - 2);
  EXPECT_TRUE(ref.IsPresent());
  Frames(4);
  EXPECT_FALSE(ref.IsPresent());
  EXPECT_EQ(pools->fxPool.Count("BombExplosionEffect"), 0);
}

TEST_F(EffectTest, ALineExplosionKeepsItsRocketHeadsUntilItGoesBackWithThem) {
  Board(7, 5);
  auto* bomb = Place<CrossGrayBomb>("CrossGrayBomb", 3, 2);
  ASSERT_NE(bomb, nullptr);
  bomb->Init(CrossGrayBomb::Direction::Ngang);
  Seconds(0.5f);
  bomb->Explode();
  LineExplosionEffect* line = nullptr;
  for (int f = 0; f < 60 && !line; ++f) {
    Frames(1);
    auto found = ILiveContent::GetAll<LineExplosionEffect>();
    if (!found.empty()) line = found.front();
  }
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(line->rocketHeads.size(), 2u);  // left and right
  std::vector<engine::Ref<IEffect>> heads = line->rocketHeads;
  for (auto& h : heads) {
    auto* ps = h->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_TRUE(ps->IsAlive());
  }
  // Every head flies along its side: its particles move away from the bomb in x only.
  Frames(10);
  for (auto& h : heads) {
    auto* ps = h->GetComponent<engine::ParticleSystem>();
    ASSERT_GT(ps->particleCount(), 0);
    const auto& p = ps->particles().front();
    EXPECT_GT(std::abs(p.velocity.x), 10 * std::abs(p.velocity.y));
  }
  // The heads stay with the line explosion while it lives, and go back to the pool with it.
  while (IsLive(line)) {
    for (auto& h : heads) ASSERT_TRUE(IsLive(h.get()));
    Frames(1);
  }
  EXPECT_FALSE(line->gameObject()->activeSelf());
  EXPECT_EQ(pools->fxPool.Count("LineExplosionEffect"), 1);
  EXPECT_EQ(pools->fxPool.Count("RocketHead"), 2);
  for (auto& h : heads) {
    ASSERT_TRUE(h.IsPresent());
    EXPECT_FALSE(h->gameObject()->activeSelf());
    EXPECT_FALSE(IsLive(h.get()));
  }
}

TEST_F(EffectTest, ACollectedPieceFliesToItsCounterWhichCountsOnArrival) {
  AddTemplate(R"({"name":"FlyingMergeGoal","components":[{"type":"MergeGoal","targets":["@SimpleChip"],)"
              R"("counter":"@TargetCounter","collectionEffect":"@CollectionEffect"}]})",
              "FlyingMergeGoal.json");
  std::string records;
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y) records += level_test::ChipSlot(x, y);
  auto session = Prepare(Read(level_test::DesignText(
      4, 4, "", records, R"(<goal type="FlyingMergeGoal"><param name="count" value="5" /></goal>)")));
  ASSERT_EQ(session->goals.size(), 1u);
  auto* goal = dynamic_cast<MergeGoal*>(session->goals[0].get());
  ASSERT_NE(goal, nullptr);
  auto counters = goal->GetCurrentCounters(session.get());
  ASSERT_EQ(counters.size(), 1u);
  TargetCounter* counter = counters[0];
  counter->transform()->SetPosition({6, 9, 0});
  goal->SubsribeToUpdate(counter);  // as the goal panel does
  goal->ForceUpdateCounters();
  ASSERT_EQ(counter->value, "5");
  const engine::Vector3 goalPoint = counter->nodeTarget->position();

  Slot* slot = Slot::HasSlot(1, 1);
  ISlotContent* chip = slot->GetCurrentContent();
  const std::string look =
      chip->transform()->Find("Icon")->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite;
  ASSERT_FALSE(look.empty());
  const engine::Vector3 from = chip->transform()->position();
  slot->HitAndScore();
  Frames(2);
  auto flying = ILiveContent::GetAll<CollectionEffect>();
  ASSERT_EQ(flying.size(), 1u);
  engine::Ref<CollectionEffect> icon(flying[0]);
  EXPECT_EQ(goal->count, 4);
  EXPECT_EQ(counter->value, "5");  // not before the icon arrives
  ASSERT_TRUE(icon->icon.IsPresent());
  EXPECT_EQ(icon->icon->sprite, look);
  EXPECT_TRUE(std::none_of(ISlotContent::gravityLockers.begin(), ISlotContent::gravityLockers.end(),
                           [&](const engine::Ref<ILiveContent>& r) { return r.get() == icon.get(); }));

  // It flies for about its distance / (6 fixed steps) frames, and the counter counts when it
  // lands there.
  const float flat = engine::Vector2::Distance(engine::Vector2(from), engine::Vector2(goalPoint));
  int frames = 0;
  for (; icon.IsPresent() && frames < 600; ++frames) {
    const engine::Vector3 at = icon->transform()->position();
    if (counter->value != "5") {
      EXPECT_EQ(counter->value, "4");
      EXPECT_LT(engine::Vector3::Distance(at, goalPoint), 1e-3f);
      break;
    }
    Frames(1);
  }
  EXPECT_NEAR(frames, flat / (6 * engine::Time::fixedDeltaTime), 3);
  EXPECT_EQ(counter->value, "4");
  Frames(3);
  EXPECT_FALSE(icon.IsPresent());  // collection effects are not kept
}

// The carrot's hop: half a slot up and over to its target's side, down beside where it started,
// a rest, then straight to the target; each leg's length in frames follows from its rate.
TEST_F(EffectTest, TheCarrotHopsSidewaysTowardsItsTargetBeforeItFlies) {
  Board(3, 3);
  struct Case {
    engine::Vector3 target;
    float side;
  };
  for (const Case& c : {Case{{5, 3, 0}, 1}, Case{{-4, 6, 0}, -1}}) {
    auto* carrot = Content::Emit<CarrotCollectionEffect>(std::string("CarrotCollectionEffect"));
    ASSERT_NE(carrot, nullptr);
    engine::Ref<CarrotCollectionEffect> ref(carrot);
    carrot->transform()->SetPosition({1, 1, 0});
    carrot->SetTarget(c.target);
    carrot->Play();
    std::vector<engine::Vector3> path{carrot->transform()->position()};
    for (int f = 0; f < 200 && ref.IsPresent(); ++f) {
      Frames(1);
      if (ref.IsPresent()) path.push_back(ref->transform()->position());
    }
    ASSERT_FALSE(ref.IsPresent());  // arrived, done and gone
    const engine::Vector3 hop{1 + c.side * 0.5f, 1.5f, 0}, rest{1 + c.side, 1, 0};
    auto firstAt = [&](engine::Vector3 p) {
      for (size_t i = 0; i < path.size(); ++i)
        if (engine::Vector3::Distance(path[i], p) < 1e-4f) return int(i);
      return -1;
    };
    const int up = firstAt(hop), down = firstAt(rest), end = firstAt(c.target);
    ASSERT_GE(up, 0) << c.side;
    ASSERT_GT(down, up);
    ASSERT_GT(end, down);
    // 1 / (4 x 0.02) = 12.5 frames a hop; 1 / (10 x 0.02) = 5 frames of rest; 1 / (2 x 0.02) = 25
    // frames of flight.
    EXPECT_NEAR(up, 13, 1);
    EXPECT_NEAR(down - up, 13, 1);
    EXPECT_NEAR(end - down, 5 + 25, 2);
    // It rests where it came down.
    EXPECT_EQ(path[size_t(down) + 3], rest);
    // The first hop rises towards its target's side.
    EXPECT_GT((path[6].x - 1) * c.side, 0.f);
    EXPECT_GT(path[6].y, 1.f);
  }
}

TEST_F(EffectTest, BombsPlayTheirDestroyingClipAndGoForGood) {
  Board(5, 5);
  struct Case {
    const char* name;
    int x;
  };
  for (const Case& c : {Case{"GrayBomb", 1}, Case{"CrossGrayBomb", 3}}) {
    auto* bomb = Place<IChip>(c.name, c.x, 2);
    ASSERT_NE(bomb, nullptr) << c.name;
    auto* clips = bomb->GetComponent<ContentAnimator>();
    ASSERT_NE(clips, nullptr) << c.name;
    const engine::Ref<IChip> gone = bomb;
    Seconds(0.5f);
    dynamic_cast<IBomb*>(bomb)->Explode();
    bool played = false;
    for (int f = 0; f < 120 && gone.IsPresent(); ++f) {
      Frames(1);
      played = played || (gone.IsPresent() && clips->IsPlaying("Destroying"));
    }
    EXPECT_TRUE(played) << c.name;
    Settle();
    // A bomb is not parked: its state machine and clips would not come back clean.
    EXPECT_FALSE(gone.get()) << c.name << " destroyed";
  }
}

}  // namespace
}  // namespace bomb_test
