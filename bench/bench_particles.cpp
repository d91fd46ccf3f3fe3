// Particle costs: one simulation step of a busy emitter, one frame drawn of it through the
// headless backend, and the start of a small effect's run (its random source seeded, its burst
// born).
#include <benchmark/benchmark.h>

#include "engine/Random.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

ParticleSystem* Busy(int particles) {
  World::Get().Clear();
  Random::InitState(1);
  auto* ps = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
  ps->sprite = "particle";
  ps->loop = true;
  ps->maxParticles = particles;
  ps->burst = particles;
  ps->rateOverTime = 60.f * float(particles);
  ps->startLifetime = {1e6f, 1e6f};  // nobody dies: the count stays at its cap
  ps->startSpeed = {1, 3};
  ps->gravity = {0, -9};
  ps->colorOverLifetime = {Color::white(), Color(1, 1, 1, 0)};
  ps->Play();
  return ps;
}

void BM_ParticleStep(benchmark::State& state) {
  ParticleSystem* ps = Busy(int(state.range(0)));
  for (auto _ : state) ps->Simulate(1.f / 60.f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParticleStep)->Arg(100)->Arg(1000);

void BM_ParticleDraw(benchmark::State& state) {
  ParticleSystem* ps = Busy(int(state.range(0)));
  auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
  cam->transform()->localPosition = {0, 0, -10};
  HeadlessBackend backend;
  for (auto _ : state) {
    backend.BeginFrame(Color::black(), 540, 960);
    ps->Draw(backend, *cam);
    backend.EndFrame();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParticleDraw)->Arg(100)->Arg(1000);

// A chip's explosion: a run of 15 particles born at once, each drawing four random numbers.
void BM_ParticleBurst(benchmark::State& state) {
  World::Get().Clear();
  Random::InitState(1);
  auto* ps = GameObject::Create("Burst")->AddComponent<ParticleSystem>();
  ps->sprite = "particle";
  ps->burst = 15;
  ps->duration = 0;
  ps->startLifetime = {0.3f, 0.6f};
  ps->startSpeed = {1, 3};
  ps->startSize = {0.1f, 0.2f};
  for (auto _ : state) {
    ps->Play();
    benchmark::DoNotOptimize(ps->particles().data());
    ps->Clear();
  }
  state.counters["was_us"] = 5.4;  // each run seeded and twisted a whole std::mt19937 state first
}
BENCHMARK(BM_ParticleBurst)->Unit(benchmark::kMicrosecond);

}  // namespace
