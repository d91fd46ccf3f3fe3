#pragma once
// A small particle emitter drawn as sprites. Its settings come from templates:
//
//   { "type": "ParticleSystem", "sprite": "star", "duration": 0.3, "burst": 12, "rateOverTime": 0,
//     "startLifetime": [0.3, 0.6], "startSpeed": [1, 3], "startSize": [0.1, 0.2], "angle": 90,
//     "spread": 360, "radius": 0.1, "gravity": [0, -4], "startColor": "#ffffff",
//     "colorOverLifetime": ["#ffffffff", "#ffffff00"], "sizeOverLifetime": [1, 0.5] }
//
// Play starts a run: `burst` particles at once, then `rateOverTime` a second for `duration`
// seconds (a looping system keeps emitting until Stop). Each particle is born at the object's
// world position (within `radius`), flies off at a random angle of the cone `angle` ± `spread`/2
// (degrees, 0 = right, turned with the object) with a random start speed, falls with `gravity`
// and dies after its lifetime. Its colour is `startColor` times the `colorOverLifetime` keys
// (evenly spaced over its life) and its size the start size times the factor going from the
// first to the second value of `sizeOverLifetime`. Particles live in world space: moving the
// object later does not move them. Time is the scaled frame time.
//
// A system is alive from Play until it has stopped emitting and its last particle has died;
// deactivating its object ends the run and drops its particles. Every run draws from its own
// generator, seeded by SetRandomSeed or, without one, from the engine's random source.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystem : public Renderer {
 public:
  // The random source of a run: it draws exactly what std::mt19937 draws from the same seed, but
  // works its 624-word state out as the draws reach it, where std::mt19937 makes the whole state
  // when seeded and twists all of it at the first draw. A run draws a few numbers for each of a
  // few particles, far fewer than the state holds.
  //
  // The twist is done word by word in place, each word just before it is drawn: the word after it
  // and the word 397 on are still untwisted then, as they are when the whole state is twisted at
  // once in order, and a seeded word is made once a twist first needs it.
  class RunRandom {
   public:
    using result_type = std::uint_fast32_t;  // std::mt19937's
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xffffffffu; }
    explicit RunRandom(result_type seed = 5489u) { this->seed(seed); }
    void seed(result_type seed);
    result_type operator()();

   private:
    static constexpr std::size_t kWords = 624, kShift = 397;
    std::array<std::uint32_t, kWords> state_{};
    std::size_t made_ = 0;  // words of the seeded state made so far
    std::size_t next_ = 0;  // the word the next draw twists and gives
  };

  struct Particle {
    Vector2 position;  // world
    Vector2 velocity;  // world units a second
    float size = 0;    // world units, before the size over life
    float age = 0;
    float lifetime = 0;
  };

  // Settings.
  std::string sprite;
  float duration = 1;
  bool loop = false;
  float rateOverTime = 0;
  int burst = 0;
  Vector2 startLifetime{1, 1};  // random range, seconds
  Vector2 startSpeed{0, 0};     // random range
  Vector2 startSize{0.2f, 0.2f};
  float angle = 90;
  float spread = 360;
  float radius = 0;
  Vector2 gravity{0, 0};
  Color startColor;
  std::vector<Color> colorOverLifetime;
  Vector2 sizeOverLifetime{1, 1};
  int maxParticles = 500;

  static auto Fields() {
    return std::tuple_cat(
        Renderer::Fields(),
        std::tuple{Field("sprite", &ParticleSystem::sprite), Field("duration", &ParticleSystem::duration),
                   Field("loop", &ParticleSystem::loop), Field("rateOverTime", &ParticleSystem::rateOverTime),
                   Field("burst", &ParticleSystem::burst), Field("startLifetime", &ParticleSystem::startLifetime),
                   Field("startSpeed", &ParticleSystem::startSpeed), Field("startSize", &ParticleSystem::startSize),
                   Field("angle", &ParticleSystem::angle), Field("spread", &ParticleSystem::spread),
                   Field("radius", &ParticleSystem::radius), Field("gravity", &ParticleSystem::gravity),
                   Field("startColor", &ParticleSystem::startColor),
                   Field("colorOverLifetime", &ParticleSystem::colorOverLifetime),
                   Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime),
                   Field("maxParticles", &ParticleSystem::maxParticles)});
  }

  // Starts a new run (the particles of a running one stay).
  void Play();
  // Stops emitting; the living particles finish their lives.
  void Stop();
  // Stops emitting and drops every particle.
  void Clear();
  // Emitting, or particles still living.
  bool IsAlive() const { return emitting_ || !particles_.empty(); }
  bool isEmitting() const { return emitting_; }
  // The seed of the next runs.
  void SetRandomSeed(uint32_t seed);
  // The longest a particle can live: the upper bound of `startLifetime`.
  float startLifetimeMultiplier() const;
  // How long a run of a system that does not loop can last: `duration` plus the longest life.
  float totalLifetime() const { return duration + startLifetimeMultiplier(); }

  int particleCount() const { return int(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // The colour and size of a particle at its age.
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  // Moves the run on by `dt` seconds: emission, motion, deaths. Update does it with the frame time.
  void Simulate(float dt);

  void Update() override;
  void OnDisable() override;
  void Draw(RenderBackend& backend, const Camera& camera) const override;

 private:
  void Emit(int count);
  float RandomIn(Vector2 range);

  std::vector<Particle> particles_;
  RunRandom random_;
  bool seeded_ = false;
  uint32_t seed_ = 0;
  bool emitting_ = false;
  float elapsed_ = 0;
  float pending_ = 0;  // fraction of a particle owed by the emission rate
};

}  // namespace engine
