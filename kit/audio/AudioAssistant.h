#pragma once
// All of the game's sound: one music player that switches between named tracks with a short
// fade, and one effects player for named one-shot sounds. A sound name may stand for several
// recordings, one picked at random each time. A burst of one sound (twenty chips in one frame)
// plays once: a name just played is refused until the mix buffer is next cleared, every 0.02 s
// of real time.
//
// Volumes and the music mute switch live in the preference store: "Music Volume" and
// "SFX Volume" (float, default 1) and "Mute" (int, default 0).
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "kit/content/AssistantBase.h"

class AudioAssistant : public AssistantBase<AudioAssistant> {
 public:
  struct MusicTrack {
    std::string name;
    std::string path;
    std::string fullName;  // path + "/" + name, or name without a path
    std::string track;     // the recording ("Sounds/<track>")
    int id = 0;
    static auto Fields() {
      using engine::Field;
      return std::tuple{Field("name", &MusicTrack::name), Field("path", &MusicTrack::path),
                        Field("track", &MusicTrack::track), Field("id", &MusicTrack::id)};
    }
  };
  struct Sound {
    std::string name;
    std::string path;
    std::string fullName;
    std::vector<std::string> clips;  // recordings, one picked at random per play
    int id = 0;
    static auto Fields() {
      using engine::Field;
      return std::tuple{Field("name", &Sound::name), Field("path", &Sound::path), Field("clips", &Sound::clips),
                        Field("id", &Sound::id)};
    }
  };

  static constexpr const char* kMusicVolumeKey = "Music Volume";
  static constexpr const char* kSfxVolumeKey = "SFX Volume";
  static constexpr const char* kMuteKey = "Mute";

  engine::Ref<engine::AudioSource> music;  // the first audio source of the object
  engine::Ref<engine::AudioSource> sfx;    // the second
  std::vector<MusicTrack> tracks;
  std::vector<Sound> sounds;
  static inline std::vector<std::string> mixBuffer;
  static inline float mixBufferClearDelay = 0.02f;
  bool mute = false;
  bool quiet_mode = false;
  std::optional<std::string> currentTrack;  // the track last asked for; none at first

  static auto Fields() {
    return std::tuple{engine::Field("tracks", &AudioAssistant::tracks),
                      engine::Field("sounds", &AudioAssistant::sounds)};
  }

  void Awake() override;

  static float musicVolume();
  static void SetMusicVolume(float v);
  static float sfxVolume();
  static void SetSfxVolume(float v);

  // Switches to a track by full name with a fade; the current name does nothing; an unknown or
  // empty name fades the music out.
  void PlayMusic(const std::string& trackName);
  // Plays a named sound once, unless that name was played since the mix buffer was last cleared.
  static void Shot(const std::string& name);
  // Plays a named sound once, whatever the mix buffer holds.
  static void PlaySound(const std::string& name);
  // Shot after `delay` seconds of game time.
  void ShotDelay(const std::string& name, float delay);
  void ChangeMusicVolume(float v);
  void ChangeSFXVolume(float v);
  // Glides the music player's volume from the stored one to v (3 per second of game time), then
  // stores v; nothing while the stored music volume is 0.
  void ChangeMusicVolumeTo(float v);
  // Toggles the music mute, stores and saves it, and stops or resumes the music accordingly.
  void MuteButton();

  // The sound of a full name, none when unknown.
  const Sound* FindSound(const std::string& fullName) const;

 private:
  static std::string FullName(const std::string& path, const std::string& name);
  void Play(const Sound& sound);
  engine::Routine MixBufferClearing();
  engine::Routine CrossFade(std::string clip);
  engine::Routine GlideMusicVolume(float target);
  engine::Routine DelayedShot(std::string name, float delay);
};
