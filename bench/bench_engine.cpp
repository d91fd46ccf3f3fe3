// Engine and registry costs: emitting and killing a small template, and one frame of the loop.
#include <benchmark/benchmark.h>

#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "kit/content/Content.h"

using namespace engine;

namespace {
struct BenchPiece : ILiveContent {
  int hp = 1;
  Ref<Transform> icon;
  static auto Fields() { return std::tuple{Field("hp", &BenchPiece::hp), Field("icon", &BenchPiece::icon)}; }
};
struct Waiter : Component {};

void Reset() {
  TemplateLibrary::Clear();
  World::Get().Clear();
  ILiveContent::ClearList();
}

void BM_EmitAndKill(benchmark::State& state) {
  Log::SetLevel(LogLevel::Error);
  Reset();
  ComponentRegistry::Register<BenchPiece>("BenchPiece");
  auto* t = TemplateLibrary::LoadText(
      R"({"name":"Piece","components":[{"type":"BenchPiece","hp":2,"icon":"Icon"}],"children":[{"name":"Icon"}]})",
      "bench");
  auto* content = GameObject::Create("Content")->AddComponent<Content>();
  content->cItems = {{t, ""}};
  content->Initialize();
  int n = 0;
  for (auto _ : state) {
    auto* p = Content::Emit<BenchPiece>("Piece");
    p->Kill();
    if (++n % 256 == 0) World::Get().Step(0.016f);  // deferred destruction happens at frame end
  }
  World::Get().Step(0.016f);
  Reset();
}
BENCHMARK(BM_EmitAndKill);

void BM_FrameWith1000WaitingRoutines(benchmark::State& state) {
  Reset();
  auto wait = []() -> Routine {
    for (;;) co_await Seconds(1000);
  };
  for (int i = 0; i < 1000; ++i) {
    auto* w = GameObject::Create("obj")->AddComponent<Waiter>();
    w->StartCoroutine(wait());
  }
  for (auto _ : state) World::Get().Step(1.f / 60.f);
  Reset();
}
BENCHMARK(BM_FrameWith1000WaitingRoutines);
}  // namespace
