/*
 * Plays clips and raw samples on SDL_mixer channels and hands out voice numbers for them. Play
 * takes its chunk from a cache by clip name, PlaySamples builds one from the samples, and both end
 * in Start, which picks a channel and writes the new voice number at that channel's index in
 * channelVoice_. SetVolume, Stop and IsPlaying turn a voice back into a channel by searching that
 * table, so a voice whose channel has since been given to another sound matches nothing.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

namespace {
// Adding 0.5 rounds to the nearest step: with MIX_MAX_VOLUME at 128, a volume of 0.5 becomes
// int(64.5) = 64. Volumes outside 0..1 end at the nearer limit.
int MixVolume(float v) { return std::clamp(int(v * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME); }
}  // namespace

SdlAudioBackend::SdlAudioBackend() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warn("no sound: {}", SDL_GetError());
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warn("no sound: {}", Mix_GetError());
    // Undone here because open_ stays false, and the destructor then returns before its own
    // SDL_QuitSubSystem.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  // The index is a channel and the value its voice; 0 marks a channel without one, as voices count
  // from 1.
  channelVoice_.assign(size_t(Mix_AllocateChannels(32)), 0);
}

SdlAudioBackend::~SdlAudioBackend() {
  if (!open_) return;
  // Channels halt before their chunks are freed, and the chunks are freed before the mixer closes.
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  // No null check as for chunks_: PlaySamples stores a chunk only after it has loaded, while
  // chunks_ also keeps nulls for clips that failed.
  for (auto& [name, chunk] : made_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::Chunk(const std::string& clip) {
  if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  auto file = Resources::Resolve("Sounds/" + clip);
  if (!file) {
    Log::Warn("sound '{}' not found under Sounds/", clip);
  } else if (!(chunk = Mix_LoadWAV(file->c_str()))) {
    Log::Warn("sound '{}' cannot be read: {}", *file, Mix_GetError());
  }
  chunks_[clip] = chunk;  // a missing clip is not looked up again
  return chunk;
}

bool SdlAudioBackend::Exists(const std::string& clip) { return !clip.empty() && Resources::Exists("Sounds/" + clip); }

int SdlAudioBackend::Play(const std::string& clip, float volume, bool loop) {
  if (!open_ || clip.empty()) return 0;
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return 0;
  return Start(chunk, volume, loop);
}

int SdlAudioBackend::PlaySamples(const std::string& name, const std::vector<int16_t>& samples, int rate, int channels,
                                 float volume) {
  if (!open_ || name.empty() || samples.empty() || rate <= 0 || channels <= 0) return 0;
  // A wave file in memory, so the mixer converts it to its own format.
  const uint32_t bytes = uint32_t(samples.size() * sizeof(int16_t));
  std::vector<uint8_t> wav(44 + bytes);
  // Writes the lowest byte first, as a wave file needs, whatever the byte order of the machine.
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) wav[at + size_t(i)] = uint8_t(v >> (8 * i));
  };
  auto put16 = [&](size_t at, uint16_t v) {
    wav[at] = uint8_t(v);
    wav[at + 1] = uint8_t(v >> 8);
  };
  std::memcpy(wav.data(), "RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 44 + bytes - 8.
  put32(4, 36 + bytes);
  std::memcpy(wav.data() + 8, "WAVEfmt ", 8);
  put32(16, 16);
  put16(20, 1);
  put16(22, uint16_t(channels));
  put32(24, uint32_t(rate));
  // Bytes per second, two for each sample: 44100 Hz in stereo gives 176400.
  put32(28, uint32_t(rate * channels * 2));
  put16(32, uint16_t(channels * 2));
  put16(34, 16);
  std::memcpy(wav.data() + 36, "data", 4);
  put32(40, bytes);
  for (size_t i = 0; i < samples.size(); ++i) put16(44 + 2 * i, uint16_t(samples[i]));
  // The chunk gets its own converted copy of the sound, so `wav` may end with this call; the final
  // 1 has the mixer close the stream.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
  if (!chunk) {
    Log::Warn("sound '{}' cannot be played: {}", name, Mix_GetError());
    return 0;
  }
  // Replaced only after the new chunk has loaded, so a failed load leaves the old sound playing.
  // Clearing the table entry also makes the old voice unknown.
  if (auto it = made_.find(name); it != made_.end()) {  // the old one stops before it is freed
    for (size_t ch = 0; ch < channelVoice_.size(); ++ch)
      if (Mix_GetChunk(int(ch)) == it->second) {
        Mix_HaltChannel(int(ch));
        channelVoice_[ch] = 0;
      }
    Mix_FreeChunk(it->second);
  }
  made_[name] = chunk;
  return Start(chunk, volume, false);
}

int SdlAudioBackend::Start(Mix_Chunk* chunk, float volume, bool loop) {
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  // The table doubles from 32 through 64 and 128 up to 256 channels; past that a sound that finds
  // no free channel is dropped with 0.
  if (channel < 0 && channelVoice_.size() < 256) {  // every channel busy: make more
    channelVoice_.resize(size_t(Mix_AllocateChannels(int(channelVoice_.size() * 2))), 0);
    channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  }
  if (channel < 0 || size_t(channel) >= channelVoice_.size()) return 0;
  Mix_Volume(channel, MixVolume(volume));
  // Overwrites the voice that had this channel before, so its holder can no longer change or stop
  // the new sound.
  channelVoice_[size_t(channel)] = ++next_;
  return next_;
}

int SdlAudioBackend::ChannelOf(int voice) const {
  // Without this, 0 would match the first channel that has no voice.
  if (voice <= 0) return -1;
  auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
  return it == channelVoice_.end() ? -1 : int(it - channelVoice_.begin());
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
  if (int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

void SdlAudioBackend::Stop(int voice) {
  if (int ch = ChannelOf(voice); ch >= 0) {
    Mix_HaltChannel(ch);
    channelVoice_[size_t(ch)] = 0;
  }
}

bool SdlAudioBackend::IsPlaying(int voice) const {
  int ch = ChannelOf(voice);
  // A clip that ends by itself leaves its voice in the table, so the mixer must be asked too.
  return ch >= 0 && Mix_Playing(ch);
}

}  // namespace engine
