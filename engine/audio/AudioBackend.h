#pragma once
// Where sound goes: the window app plays through SDL_mixer, tests and headless tools through the
// silent backend, which only records. Clips are sound names: the resource "Sounds/<name>"
// (.wav or .ogg). A voice is one clip playing; 0 is no voice.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts a clip at a volume (0 to 1); gives its voice, 0 when it cannot play.
  virtual int Play(const std::string& clip, float volume, bool loop) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual void Stop(int voice) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  // Starts sound made at run time (a video's track): interleaved 16-bit samples at `rate` with
  // `channels` channels, known by `name`; gives its voice, 0 when it cannot play.
  virtual int PlaySamples(const std::string& name, const std::vector<int16_t>& samples, int rate, int channels,
                          float volume) = 0;
  // Whether a clip's file exists and can be read.
  virtual bool Exists(const std::string& clip) = 0;
};

}  // namespace engine
