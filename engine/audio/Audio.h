#pragma once
// The audio backend in use. The silent one is the default (tests, headless runs); the window app
// calls UseSdlBackend() once at start.
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend;

class Audio {
 public:
  static AudioBackend& backend();
  // Plays through the sound device (falls back to silence, with a log line, when there is none).
  static void UseSdlBackend();
  // A fresh silent backend with an empty record.
  static SilentAudioBackend& UseSilentBackend();
  // The silent backend when it is the one in use, else none.
  static SilentAudioBackend* silent();
  static void SetBackend(std::unique_ptr<AudioBackend> backend);
  // Changes whenever the backend is replaced, so voices of the old one are known to be gone.
  static int generation();
};

}  // namespace engine
