/*
 * Runs a particle emitter from birth to drawing. Play seeds the run's generator and emits the
 * burst; each Update then ages and moves the living particles, removes the dead and emits what the
 * rate owes. Draw only reads that state, working out colour and size from each particle's age.
 * Emission stops through Stop, Clear or the end of a run that does not loop, while particles
 * already born carry on unless cleared.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"

namespace engine {

namespace {
constexpr float kDegrees = 3.14159265f / 180.f;
}

void ParticleSystem::RunRandom::seed(result_type seed) {
  state_[0] = std::uint32_t(seed);
  // Words left from an earlier seed need no clearing: with the count back at 1, each is
  // overwritten before a draw reads it.
  made_ = 1;
  next_ = 0;
}

ParticleSystem::RunRandom::result_type ParticleSystem::RunRandom::operator()() {
  const std::size_t k = next_;
  // Word k is twisted from words k, k + 1 and k + 397, so the seeded state is filled just that
  // far: the first draw makes 398 words, and each later one adds one until all 624 exist. Past
  // that point the indices wrap to words already twisted, just as in a twist of the whole state.
  for (const std::size_t need = std::min(kWords, k + kShift + 1); made_ < need; ++made_) {
    const std::uint32_t before = state_[made_ - 1];
    state_[made_] = 1812433253u * (before ^ (before >> 30)) + std::uint32_t(made_);
  }
  const std::uint32_t y = (state_[k] & 0x80000000u) | (state_[(k + 1) % kWords] & 0x7fffffffu);
  state_[k] = state_[(k + kShift) % kWords] ^ (y >> 1) ^ ((y & 1u) ? 0x9908b0dfu : 0u);
  next_ = (k + 1) % kWords;
  std::uint32_t z = state_[k];
  z ^= z >> 11;
  z ^= (z << 7) & 0x9d2c5680u;
  z ^= (z << 15) & 0xefc60000u;
  z ^= z >> 18;
  return z;
}

void ParticleSystem::SetRandomSeed(uint32_t seed) {
  seed_ = seed;
  seeded_ = true;
}

float ParticleSystem::startLifetimeMultiplier() const { return std::max(startLifetime.x, startLifetime.y); }

float ParticleSystem::RandomIn(Vector2 range) {
  const float lo = std::min(range.x, range.y), hi = std::max(range.x, range.y);
  if (hi <= lo) return lo;
  // The distribution leaves out its upper end, so the next float above `hi` is passed to let `hi`
  // itself come up.
  return std::uniform_real_distribution<float>(lo, std::nextafter(hi, hi + 1))(random_);
}

void ParticleSystem::Play() {
  // Seeding comes before the burst, which already draws from the generator; a fixed seed therefore
  // repeats the same sequence on every Play.
  random_.seed(seeded_ ? seed_ : Random::Engine()());
  emitting_ = true;
  elapsed_ = 0;
  pending_ = 0;
  Emit(burst);
  // Without a duration the run is the burst alone, so it stops emitting at once instead of waiting
  // for the next Simulate.
  if (!loop && duration <= 0) emitting_ = false;
}

void ParticleSystem::Stop() { emitting_ = false; }

void ParticleSystem::Clear() {
  emitting_ = false;
  particles_.clear();
}

void ParticleSystem::OnDisable() { Clear(); }

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  const Vector3 origin = transform()->position();
  const float turn = transform()->rotation();
  // Particles left from an earlier run count towards the limit too, and births beyond it are
  // dropped, not postponed.
  for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
    Particle p;
    const float a = (angle + turn + RandomIn({-0.5f, 0.5f}) * spread) * kDegrees;
    const Vector2 direction{std::cos(a), std::sin(a)};
    p.position = Vector2(origin.x, origin.y);
    // The square root evens out the density: a plain random factor would put half the particles
    // within half the radius, which is only a quarter of the disc.
    if (radius > 0) {
      // Uniform over the disc.
      const float r = radius * std::sqrt(RandomIn({0, 1}));
      const float b = RandomIn({0, 360}) * kDegrees;
      p.position += Vector2(std::cos(b), std::sin(b)) * r;
    }
    p.velocity = direction * RandomIn(startSpeed);
    p.size = RandomIn(startSize);
    p.lifetime = RandomIn(startLifetime);
    if (p.lifetime <= 0) continue;  // born dead
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  // Deaths come before emission, so the dead free their places under maxParticles, and newborns
  // stay at age 0 until the next step.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!emitting_) return;
  // Emission up to the end of the run; a looping run starts over.
  float emitTime = dt;
  // Only the part of the step inside the run emits: with duration 1, 0.75 elapsed and dt 0.5, that
  // is 0.25 seconds.
  if (!loop) emitTime = std::max(0.f, std::min(dt, duration - elapsed_));
  elapsed_ += dt;
  pending_ += rateOverTime * emitTime;
  // Whole particles are emitted and the fraction is carried over: a rate of 10 over 0.25 seconds
  // owes 2.5, so 2 are born and 0.5 waits. Without the carry, low rates at short frames would
  // never emit.
  const int due = int(pending_);
  pending_ -= float(due);
  Emit(due);
  if (!loop && elapsed_ >= duration) emitting_ = false;
}

void ParticleSystem::Update() { Simulate(Time::deltaTime); }

Color ParticleSystem::ColorOf(const Particle& p) const {
  Color c = startColor;
  if (colorOverLifetime.empty()) return c;
  Color k = colorOverLifetime.front();
  if (colorOverLifetime.size() > 1) {
    const float t = Mathf::Clamp01(p.lifetime > 0 ? p.age / p.lifetime : 1.f) * float(colorOverLifetime.size() - 1);
    // Held to the last pair of keys so that i + 1 exists: with 3 keys, a particle at the end of
    // its life has t = 2, i = 1 and a blend of 1, which is the last key.
    const size_t i = std::min(size_t(t), colorOverLifetime.size() - 2);
    k = Color::Lerp(colorOverLifetime[i], colorOverLifetime[i + 1], t - float(i));
  }
  return {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
}

float ParticleSystem::SizeOf(const Particle& p) const {
  const float t = Mathf::Clamp01(p.lifetime > 0 ? p.age / p.lifetime : 1.f);
  return p.size * Mathf::Lerp(sizeOverLifetime.x, sizeOverLifetime.y, t);
}

void ParticleSystem::Draw(RenderBackend& backend, const Camera& camera) const {
  if (sprite.empty() || particles_.empty()) return;
  const float ppu = camera.pixelsPerUnit();
  // The object's scale changes only the drawn size, not positions or speeds; fabs keeps a mirrored
  // object's particles visible.
  const float scale = std::fabs(transform()->lossyScale().x);
  for (const Particle& p : particles_) {
    const Color tint = ColorOf(p);
    const float side = SizeOf(p) * scale * ppu;
    if (tint.a <= 0 || side <= 0) continue;
    const Vector3 c = camera.WorldToScreenPoint(Vector3(p.position.x, p.position.y, 0));
    SpriteDraw d;
    d.sprite = sprite;
    d.screen = {c.x - side / 2, c.y - side / 2, side, side};
    d.tint = tint;
    backend.DrawSprite(d);
  }
}

}  // namespace engine
