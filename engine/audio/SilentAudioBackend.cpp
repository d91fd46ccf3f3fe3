/*
 * Simulates playback with the game clock: each voice keeps the unscaled time at which it ends, and
 * IsPlaying compares that with now. Play takes the length from the wave file and PlaySamples from
 * the sample count, and both end in Start. Start fills two stores: voices_, the live state that
 * SetVolume and Stop change, and played_, the record of starts, which keeps the volume each one
 * began with.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/Resources.h"
#include "engine/Time.h"

namespace engine {

namespace {
// Reads four bytes, lowest first; the caller makes sure they exist. The cast to uint8_t keeps a
// byte above 127 from turning negative and spoiling the higher bits.
uint32_t U32(const std::string& s, size_t at) {
  return uint32_t(uint8_t(s[at])) | uint32_t(uint8_t(s[at + 1])) << 8 | uint32_t(uint8_t(s[at + 2])) << 16 |
         uint32_t(uint8_t(s[at + 3])) << 24;
}
}  // namespace

float SilentAudioBackend::WavLength(const std::string& clip) {
  auto file = Resources::Resolve("Sounds/" + clip);
  if (!file || file->size() < 4 || file->substr(file->size() - 4) != ".wav") return 0;
  auto data = ReadFile(*file);
  if (!data || data->size() < 12 || data->compare(0, 4, "RIFF") != 0 || data->compare(8, 4, "WAVE") != 0) return 0;
  const std::string& s = *data;
  uint32_t byteRate = 0;
  for (size_t at = 12; at + 8 <= s.size();) {
    uint32_t size = U32(s, at + 4);
    if (s.compare(at, 4, "fmt ") == 0 && size >= 16 && at + 8 + 16 <= s.size()) {
      byteRate = U32(s, at + 8 + 8);
    } else if (s.compare(at, 4, "data") == 0) {
      // The stated size is cut to what the file holds. 88200 bytes at 88200 bytes per second last
      // 1 second; data that comes before any "fmt " has no rate and gives 0.
      return byteRate ? float(std::min<size_t>(size, s.size() - at - 8)) / float(byteRate) : 0.f;
    }
    at += 8 + size + (size & 1);
  }
  return 0;
}

int SilentAudioBackend::Play(const std::string& clip, float volume, bool loop) {
  if (clip.empty()) return 0;
  auto it = lengths_.find(clip);
  // A length of 0 is kept as well, so a clip that cannot be measured is not read again at each
  // start.
  if (it == lengths_.end()) it = lengths_.emplace(clip, WavLength(clip)).first;
  return Start(clip, volume, loop, it->second);
}

int SilentAudioBackend::PlaySamples(const std::string& name, const std::vector<int16_t>& samples, int rate,
                                    int channels, float volume) {
  if (name.empty() || samples.empty() || rate <= 0 || channels <= 0) return 0;
  // The samples of all channels are counted together: 88200 samples in 2 channels at 44100 Hz last
  // 1 second.
  return Start(name, volume, false, double(samples.size()) / double(channels) / double(rate));
}

int SilentAudioBackend::Start(const std::string& clip, float volume, bool loop, double length) {
  // An ended voice and a forgotten one both answer IsPlaying with false, so the clearing does not
  // show there.
  if (voices_.size() > 256)  // forget one-shots that have ended
    std::erase_if(voices_, [](const auto& v) { return !v.second.loop && Time::unscaledTime >= v.second.endsAt; });
  int voice = ++next_;
  // With length 0 the end is now, and a voice that does not loop is over at once.
  voices_[voice] = {clip, volume, loop, Time::unscaledTime + length};
  played_.push_back({clip, Time::unscaledTime, volume, loop, voice});
  return voice;
}

void SilentAudioBackend::SetVolume(int voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void SilentAudioBackend::Stop(int voice) { voices_.erase(voice); }

bool SilentAudioBackend::IsPlaying(int voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  return it->second.loop || Time::unscaledTime < it->second.endsAt;
}

bool SilentAudioBackend::Exists(const std::string& clip) {
  return !clip.empty() && Resources::Exists("Sounds/" + clip);
}

int SilentAudioBackend::Count(const std::string& clip) const {
  return int(std::count_if(played_.begin(), played_.end(), [&](const Played& p) { return p.clip == clip; }));
}

// IsPlaying is true only for a voice in the map, so at() finds it.
float SilentAudioBackend::Volume(int voice) const { return IsPlaying(voice) ? voices_.at(voice).volume : 0.f; }

int SilentAudioBackend::playingCount() const {
  int n = 0;
  for (auto& [id, v] : voices_)
    if (IsPlaying(id)) ++n;
  return n;
}

}  // namespace engine
