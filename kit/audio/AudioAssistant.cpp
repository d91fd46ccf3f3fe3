/*
 * Plays music on one audio source and effects on another. Awake must run first, since it binds
 * both sources and builds the full names that lookups compare. PlayMusic records the requested
 * track and hands its clip to the CrossFade routine. Effects are found by full name and Play picks
 * the clip; Shot also consults the shared mixBuffer, which a routine started in Awake empties.
 */
#include "kit/audio/AudioAssistant.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "kit/Utils.h"

using engine::PlayerPrefs;
using engine::Time;

std::string AudioAssistant::FullName(const std::string& path, const std::string& name) {
  return path.empty() ? name : path + "/" + name;
}

float AudioAssistant::musicVolume() { return PlayerPrefs::GetFloat(kMusicVolumeKey, 1); }
void AudioAssistant::SetMusicVolume(float v) { PlayerPrefs::SetFloat(kMusicVolumeKey, v); }
float AudioAssistant::sfxVolume() { return PlayerPrefs::GetFloat(kSfxVolumeKey, 1); }
void AudioAssistant::SetSfxVolume(float v) { PlayerPrefs::SetFloat(kSfxVolumeKey, v); }

void AudioAssistant::Awake() {
  auto sources = gameObject()->GetComponents<engine::AudioSource>();
  while (sources.size() < 2) {
    engine::Log::Error("AudioAssistant on '{}' needs two audio sources (music, effects); adding one", name());
    sources.push_back(gameObject()->AddComponent<engine::AudioSource>());
  }
  // The loop above guarantees that both indexes exist; with no source at all it adds two.
  music = sources[0];
  sfx = sources[1];
  // Reading and storing back writes the defaults on a fresh install.
  SetMusicVolume(musicVolume());
  SetSfxVolume(sfxVolume());
  music->SetVolume(musicVolume());
  sfx->SetVolume(sfxVolume());
  for (auto& t : tracks) t.fullName = FullName(t.path, t.name);
  for (auto& s : sounds) s.fullName = FullName(s.path, s.name);
  StartCoroutine(MixBufferClearing(), "MixBufferClearing");
  mute = PlayerPrefs::GetInt(kMuteKey, 0) == 1;
}

// Counts unscaled time, so the buffer still empties while game time stands still. With frames of
// 0.0167 s and a delay of 0.02 s the timer reaches 0.0167, then 0.0334, so it clears on every
// second frame.
engine::Routine AudioAssistant::MixBufferClearing() {
  float timer = 0;
  for (;;) {
    if (timer >= mixBufferClearDelay) {
      mixBuffer.clear();
      timer = 0;
    }
    timer += Time::unscaledDeltaTime;
    co_await engine::NextFrame();
  }
}

// Returns a pointer into sounds, valid only while that vector is unchanged. Among duplicate names
// the first wins.
const AudioAssistant::Sound* AudioAssistant::FindSound(const std::string& fullName) const {
  for (const auto& s : sounds)
    if (s.fullName == fullName) return &s;
  return nullptr;
}

void AudioAssistant::Play(const Sound& sound) {
  if (!sfx) return;
  // Which variant sounds only decorates: it draws from the platform generator, not from play.
  const int n = int(sound.clips.size());
  sfx->PlayOneShot(n ? sound.clips[size_t(engine::Random::Range(0, n))] : std::string(), 1);
}

void AudioAssistant::Shot(const std::string& name) {
  if (!HasMain()) return;
  AudioAssistant* a = main();
  const Sound* sound = a->FindSound(name);
  if (!sound) return;
  if (std::find(mixBuffer.begin(), mixBuffer.end(), name) != mixBuffer.end()) return;
  // Tested before the push, so a sound without clips never takes a place in the buffer.
  if (sound->clips.empty()) return;
  mixBuffer.push_back(name);
  a->Play(*sound);
}

void AudioAssistant::PlaySound(const std::string& name) {
  if (!HasMain()) return;
  AudioAssistant* a = main();
  const Sound* sound = a->FindSound(name);
  if (!sound || sound->clips.empty()) return;
  a->Play(*sound);
}

// Takes the name by value because the coroutine outlives the call that passed it.
engine::Routine AudioAssistant::DelayedShot(std::string name, float delay) {
  co_await engine::Seconds(delay);
  Shot(name);
}

void AudioAssistant::ShotDelay(const std::string& name, float delay) { StartCoroutine(DelayedShot(name, delay)); }

void AudioAssistant::PlayMusic(const std::string& trackName) {
  if (currentTrack && *currentTrack == trackName) return;
  // Recorded before the search, so asking again for the same unknown name does nothing.
  currentTrack = trackName;
  std::string clip;  // none when no track matches: the music fades out
  for (const auto& t : tracks)
    if (t.fullName == trackName) clip = t.track;  // the last match wins
  StartCoroutine(CrossFade(clip), "CrossFade");
}

engine::Routine AudioAssistant::CrossFade(std::string clip) {
  if (!music) co_return;
  engine::Ref<engine::AudioSource> player = music;
  if (!player->clip.empty()) {
    // t is both the seconds left and the volume factor: at a stored volume of 0.5 the fade-out
    // starts at 0.05 and lasts about 0.1 s.
    float t = 0.1f;
    while (t > 0) {
      player->SetVolume(t * musicVolume());
      t -= Time::unscaledDeltaTime;
      co_await engine::NextFrame();
      // The source may go away during the wait, so it is tested again before use.
      if (!player) co_return;
    }
  }
  if (player->clip != clip) {
    player->Stop();
    player->clip = clip;
  }
  if (clip.empty() || mute) {
    player->Stop();
    co_return;
  }
  float t = 0;
  if (!player->isPlaying()) player->Play();
  while (t < 0.3f) {
    player->SetVolume(t * musicVolume());
    t += Time::unscaledDeltaTime;
    co_await engine::NextFrame();
    if (!player) co_return;
  }
  player->SetVolume(musicVolume());
}

void AudioAssistant::ChangeMusicVolume(float v) {
  SetMusicVolume(v);
  if (music) music->SetVolume(v);
}

void AudioAssistant::ChangeSFXVolume(float v) {
  SetSfxVolume(v);
  if (sfx) sfx->SetVolume(v);
}

// The loop ends only on exact equality, so it relies on MoveTowards landing on the target instead
// of stepping past it. Going from 1 to 0.4 takes about 0.2 s; until then the preference store
// keeps the old volume.
engine::Routine AudioAssistant::GlideMusicVolume(float target) {
  float current = musicVolume();
  for (;;) {
    current = engine::Mathf::MoveTowards(current, target, 3 * engine::Time::deltaTime);
    if (music) music->SetVolume(current);
    if (current == target) break;
    co_await engine::NextFrame();
  }
  SetMusicVolume(target);
}

void AudioAssistant::ChangeMusicVolumeTo(float v) {
  if (musicVolume() > 0) StartCoroutine(GlideMusicVolume(v));
}

void AudioAssistant::MuteButton() {
  mute = !mute;
  PlayerPrefs::SetInt(kMuteKey, mute ? 1 : 0);
  PlayerPrefs::Save();
  PlayMusic(mute ? std::string() : currentTrack.value_or(std::string()));
}
