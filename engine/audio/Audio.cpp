/*
 * Holds the single audio backend and swaps it on request. Each swap destroys the old backend and
 * raises the generation, which lets holders of voice ids notice that theirs are void.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

namespace {
std::unique_ptr<AudioBackend>& Current() {
  // Built on first use, so there is a backend before any Use call.
  static std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
  return backend;
}
int& Generation() {
  static int generation = 0;
  return generation;
}
}  // namespace

int Audio::generation() { return Generation(); }

AudioBackend& Audio::backend() { return *Current(); }

void Audio::UseSdlBackend() {
  auto sdl = std::make_unique<SdlAudioBackend>();
  if (!sdl->ready()) return;  // keeps the silent backend; the reason is in the log
  Current() = std::move(sdl);
  ++Generation();
}

SilentAudioBackend& Audio::UseSilentBackend() {
  auto silent = std::make_unique<SilentAudioBackend>();
  // Taken before the move, which leaves `silent` null; it is good until the next swap.
  SilentAudioBackend& ref = *silent;
  Current() = std::move(silent);
  ++Generation();
  return ref;
}

SilentAudioBackend* Audio::silent() { return dynamic_cast<SilentAudioBackend*>(Current().get()); }

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) return;
  Current() = std::move(backend);
  ++Generation();
}

}  // namespace engine
