#pragma once
// Plays clips through SDL_mixer: every voice is a mixer channel, so any number of sources (music
// included) play side by side with their own volumes. Clips are loaded on first use and kept.
// Without a sound device every call does nothing (one log line).
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioBackend : public AudioBackend {
 public:
  SdlAudioBackend();
  ~SdlAudioBackend() override;

  int Play(const std::string& clip, float volume, bool loop) override;
  void SetVolume(int voice, float volume) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  int PlaySamples(const std::string& name, const std::vector<int16_t>& samples, int rate, int channels,
                  float volume) override;
  bool Exists(const std::string& clip) override;

  bool ready() const { return open_; }

 private:
  Mix_Chunk* Chunk(const std::string& clip);
  int ChannelOf(int voice) const;
  int Start(Mix_Chunk* chunk, float volume, bool loop);

  bool open_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<std::string, Mix_Chunk*> made_;  // sound made at run time, by name; replaced by a new one
  std::vector<int> channelVoice_;           // the voice each channel plays
  int next_ = 0;
};

}  // namespace engine
