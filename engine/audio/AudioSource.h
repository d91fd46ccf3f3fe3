#pragma once
// A player of clips on an object: one clip of its own (Play, Stop; music loops) and any number of
// one-shots over it (PlayOneShot). Its volume and mute apply to everything it plays, at once.
// Disabling or destroying it stops everything it plays.
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "engine/GameObject.h"

namespace engine {

class AudioSource : public Component {
 public:
  std::string clip;  // sound name ("Sounds/<clip>")
  bool loop = false;

  float volume() const { return volume_; }
  void SetVolume(float v);
  bool mute() const { return mute_; }
  void SetMute(bool m);

  // Plays `clip` from its start (what the source's own clip played stops).
  void Play();
  void Stop();
  bool isPlaying() const;
  // Plays a clip once at volume × volumeScale, beside whatever else plays.
  void PlayOneShot(const std::string& oneShot, float volumeScale = 1);

  void OnDisable() override;
  void OnDestroy() override;

  static auto Fields() {
    return std::tuple{Field("clip", &AudioSource::clip), Field("loop", &AudioSource::loop),
                      Field("volume", &AudioSource::volume_), Field("mute", &AudioSource::mute_)};
  }

 private:
  struct Voice {
    int id = 0;
    int generation = 0;
    float scale = 1;
  };
  float Effective(float scale) const { return mute_ ? 0.f : volume_ * scale; }
  bool Alive(const Voice& v) const;
  void ApplyVolume();
  void StopAll();

  float volume_ = 1;
  bool mute_ = false;
  Voice main_;
  std::vector<Voice> shots_;
};

}  // namespace engine
