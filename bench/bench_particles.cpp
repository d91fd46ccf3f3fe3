// Particle costs: one simulation step of a busy emitter, and one frame drawn of it through the
// headless backend.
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

}  // namespace
