// Pool costs: taking a board effect from its pool and handing it back, and the same for a plain
// chip, against cloning and killing the effect's template.
#include <benchmark/benchmark.h>

#include "engine/EngineTypes.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "kit/KitTypes.h"
#include "kit/content/Content.h"
#include "kit/pool/PoolManager.h"

using namespace engine;

namespace {
struct BenchEffect : ILiveContent {
  bool isStarted = false;
};
struct BenchChip : ILiveContent {
  bool falling = false, destroying = false;
};

// Each benchmark runs this before building its scene and again at its end, so templates, objects
// and live content from one run don't add to the cost of the next.
void Reset() {
  TemplateLibrary::Clear();
  World::Get().Clear();
  ILiveContent::ClearList();
}

// Builds the scene the pools need: types registered under the names the template texts use, both
// templates loaded, then listed in a Content object. The two kinds set on PoolManager are static
// and Reset leaves them alone, so each call assigns them afresh.
PoolManager* Setup() {
  Log::SetLevel(LogLevel::Error);
  Reset();
  RegisterEngineTypes();
  RegisterKitTypes();
  ComponentRegistry::Register<BenchEffect>("BenchEffect");
  ComponentRegistry::Register<BenchChip>("BenchChip");
  auto* head = TemplateLibrary::LoadText(
      R"({"name":"RocketHead","components":[{"type":"BenchEffect"},{"type":"SpriteRenderer","sprite":"rocket"}],
          "children":[{"name":"Trail","components":[{"type":"SpriteRenderer"}]}]})",
      "bench");
  auto* chip = TemplateLibrary::LoadText(
      R"({"name":"SimpleChip","components":[{"type":"BenchChip"},{"type":"SpriteRenderer","sprite":"chip"}]})",
      "bench");
  auto* content = GameObject::Create("Content")->AddComponent<Content>();
  content->cItems = {{head, ""}, {chip, ""}};
  content->Initialize();
  PoolManager::EffectKind fx;
  fx.find = [](GameObject* go) -> ILiveContent* { return go->GetComponent<BenchEffect>(); };
  // The downcast holds only for a BenchEffect, which is the one type the find hook above looks
  // for.
  fx.clearStarted = [](ILiveContent* c) { static_cast<BenchEffect*>(c)->isStarted = false; };
  PoolManager::effectKind = fx;
  auto kind = PoolManager::PieceKind::Of<BenchChip>();
  kind.clearFlags = [](ILiveContent* c) {
    auto* b = static_cast<BenchChip*>(c);
    b->falling = b->destroying = false;
  };
  PoolManager::simpleChipKind = kind;
  return GameObject::Create("PoolManager")->AddComponent<PoolManager>();
}

void BM_EffectFromPoolAndBack(benchmark::State& state) {
  PoolManager* pools = Setup();
  pools->StoreFx(pools->GetFx("RocketHead"));  // one effect parked: every take below is a reuse
  for (auto _ : state) {
    ILiveContent* fx = pools->GetFx("RocketHead");
    benchmark::DoNotOptimize(fx);
    pools->StoreFx(fx);
  }
  Reset();
}
BENCHMARK(BM_EffectFromPoolAndBack);

void BM_ChipFromPoolAndBack(benchmark::State& state) {
  PoolManager* pools = Setup();
  // As with the effect, one chip is made and parked before timing, so the loop measures reuse and
  // not the first clone.
  pools->StoreSimpleChip(pools->GetSimpleChip());
  for (auto _ : state) {
    ILiveContent* chip = pools->GetSimpleChip();
    benchmark::DoNotOptimize(chip);
    pools->StoreSimpleChip(chip);
  }
  Reset();
}
BENCHMARK(BM_ChipFromPoolAndBack);

// What pooling saves: a fresh clone of the effect, killed again.
void BM_EffectEmitAndKill(benchmark::State& state) {
  // The returned manager is ignored: this run needs only the registered types and the loaded
  // template, since Emit is called on Content directly.
  Setup();
  int n = 0;
  for (auto _ : state) {
    auto* fx = Content::Emit<BenchEffect>("RocketHead");
    fx->Kill();
    // Killed objects are destroyed at the end of a frame, so one step per 256 kills keeps them
    // from piling up; its cost is spread over those iterations.
    if (++n % 256 == 0) World::Get().Step(0.016f);
  }
  // Clears the up to 255 kills left since the last step, outside the timed loop.
  World::Get().Step(0.016f);
  Reset();
}
BENCHMARK(BM_EffectEmitAndKill);

}  // namespace
