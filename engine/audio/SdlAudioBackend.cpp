#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

namespace {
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
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  channelVoice_.assign(size_t(Mix_AllocateChannels(32)), 0);
}

SdlAudioBackend::~SdlAudioBackend() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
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
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 && channelVoice_.size() < 256) {  // every channel busy: make more
    channelVoice_.resize(size_t(Mix_AllocateChannels(int(channelVoice_.size() * 2))), 0);
    channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  }
  if (channel < 0 || size_t(channel) >= channelVoice_.size()) return 0;
  Mix_Volume(channel, MixVolume(volume));
  channelVoice_[size_t(channel)] = ++next_;
  return next_;
}

int SdlAudioBackend::ChannelOf(int voice) const {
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
  return ch >= 0 && Mix_Playing(ch);
}

}  // namespace engine
