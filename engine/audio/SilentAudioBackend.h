#pragma once
// A backend that plays nothing and records every start: which clip, when (unscaled game time),
// at which volume, looping or not. A looping voice plays until it is stopped; a one-shot plays
// for its file's length (.wav files are measured; others end at once); samples made at run time
// play for as long as they last.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
 public:
  struct Played {
    std::string clip;
    double time = 0;
    float volume = 1;
    bool loop = false;
    int voice = 0;
  };

  int Play(const std::string& clip, float volume, bool loop) override;
  void SetVolume(int voice, float volume) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  int PlaySamples(const std::string& name, const std::vector<int16_t>& samples, int rate, int channels,
                  float volume) override;
  bool Exists(const std::string& clip) override;

  const std::vector<Played>& played() const { return played_; }
  // How many times a clip was started.
  int Count(const std::string& clip) const;
  // The current volume of a voice (0 for a voice that is not playing).
  float Volume(int voice) const;
  int playingCount() const;
  void ClearRecord() { played_.clear(); }

  // Length in seconds of a PCM .wav resource "Sounds/<clip>", 0 when unknown.
  static float WavLength(const std::string& clip);

 private:
  int Start(const std::string& clip, float volume, bool loop, double length);
  struct Voice {
    std::string clip;
    float volume = 1;
    bool loop = false;
    double endsAt = 0;
  };
  std::vector<Played> played_;
  std::map<int, Voice> voices_;
  std::map<std::string, float> lengths_;
  int next_ = 0;
};

}  // namespace engine
