/*
 * Plays one main clip and any number of overlapping one-shots through the current backend. Voices
 * are kept as ids with their generation and checked by Alive before use; disabling or destroying
 * the source stops them all.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"

namespace engine {

bool AudioSource::Alive(const Voice& v) const {
  // The generation is compared first, because an id from a replaced backend could match another
  // voice in the new one.
  return v.id != 0 && v.generation == Audio::generation() && Audio::backend().IsPlaying(v.id);
}

void AudioSource::SetVolume(float v) {
  volume_ = std::clamp(v, 0.f, 1.f);
  ApplyVolume();
}

void AudioSource::SetMute(bool m) {
  mute_ = m;
  ApplyVolume();
}

void AudioSource::ApplyVolume() {
  auto& b = Audio::backend();
  if (Alive(main_)) b.SetVolume(main_.id, Effective(1));
  std::erase_if(shots_, [&](const Voice& v) { return !Alive(v); });
  for (auto& v : shots_) b.SetVolume(v.id, Effective(v.scale));
}

void AudioSource::Play() {
  auto& b = Audio::backend();
  if (Alive(main_)) b.Stop(main_.id);
  main_ = {};
  if (clip.empty() || !isActiveAndEnabled()) return;
  // A failed Play stores id 0, which Alive reports as not playing.
  main_ = {b.Play(clip, Effective(1), loop), Audio::generation(), 1};
}

void AudioSource::Stop() {
  if (Alive(main_)) Audio::backend().Stop(main_.id);
  main_ = {};
}

bool AudioSource::isPlaying() const { return Alive(main_); }

void AudioSource::PlayOneShot(const std::string& oneShot, float volumeScale) {
  if (oneShot.empty() || !isActiveAndEnabled()) return;
  std::erase_if(shots_, [&](const Voice& v) { return !Alive(v); });
  int id = Audio::backend().Play(oneShot, Effective(volumeScale), false);
  // The scale is kept so that ApplyVolume can work out this shot's volume again later.
  if (id) shots_.push_back({id, Audio::generation(), volumeScale});
}

void AudioSource::StopAll() {
  auto& b = Audio::backend();
  Stop();
  for (auto& v : shots_)
    if (Alive(v)) b.Stop(v.id);
  shots_.clear();
}

void AudioSource::OnDisable() { StopAll(); }
void AudioSource::OnDestroy() { StopAll(); }

}  // namespace engine
