#pragma once
// The stream every draw that changes play comes from: the colours of new chips, the cells a bomb
// or booster picks, the side a falling chip takes, the level's colour mask. It is apart from the
// platform generator (engine::Random), which only decorates (particles, turns, sprite and sound
// variants, keys), so what is drawn for the eye, or over how many frames, never changes the
// chips that fall, and a seeded run plays the same in every process.
#include "engine/Random.h"

struct PlayStreamTag;
using PlayRandom = engine::RandomStream<PlayStreamTag>;

// Seeds the play stream and the platform generator for a run: the play from `seed`, what only
// decorates from `seed` too, so a seeded window also looks the same.
inline void SeedRandomStreams(std::uint32_t seed) {
  PlayRandom::InitState(seed);
  engine::Random::InitState(seed);
}
