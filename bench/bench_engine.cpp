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
  state.counters["was_us"] = 6.9;  // before the routines were kept by step
  Reset();
}
BENCHMARK(BM_FrameWith1000WaitingRoutines)->Unit(benchmark::kMicrosecond);

// A board's worth of chips at rest many times over: 1,000 routines on fixed-step waits whose idle
// question says there is nothing to do, beside 20 that wait for the next frame, at one fixed step
// a frame. Only the fixed step has anything to ask the resting ones.
void BM_FrameWith1000RestingRoutines(benchmark::State& state) {
  Reset();
  auto rest = []() -> Routine {
    for (;;) co_await FixedStepUnlessIdle([](const void*) { return true; }, nullptr);
  };
  auto frame = []() -> Routine {
    for (;;) co_await NextFrame();
  };
  for (int i = 0; i < 1000; ++i) {
    auto* w = GameObject::Create("chip")->AddComponent<Waiter>();
    w->StartCoroutine(rest());
    if (i % 50 == 0) w->StartCoroutine(frame());
  }
  for (auto _ : state) World::Get().Step(1.f / 50.f);
  state.counters["was_us"] = 11.4;  // before the routines were kept by step
  Reset();
}
BENCHMARK(BM_FrameWith1000RestingRoutines)->Unit(benchmark::kMicrosecond);

// The same board with every resting routine parked on an alarm of its own: the fixed step walks
// only the awake ones.
void BM_FrameWith1000ParkedRoutines(benchmark::State& state) {
  Reset();
  auto rest = [](RoutineAlarm* alarm) -> Routine {
    for (;;) co_await FixedStepAsleepWhileIdle([](const void*) { return true; }, nullptr, alarm);
  };
  auto frame = []() -> Routine {
    for (;;) co_await NextFrame();
  };
  for (int i = 0; i < 1000; ++i) {
    auto* go = GameObject::Create("chip");
    auto* w = go->AddComponent<Waiter>();
    w->StartCoroutine(rest(&go->transform()->localPosition.alarm()));
    if (i % 50 == 0) w->StartCoroutine(frame());
  }
  for (auto _ : state) World::Get().Step(1.f / 50.f);
  Reset();
}
BENCHMARK(BM_FrameWith1000ParkedRoutines)->Unit(benchmark::kMicrosecond);
}  // namespace
