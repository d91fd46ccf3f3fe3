#pragma once
// The sounds of a board object: short names ("Awake", "Destroying") mapped to sound names of the
// audio assistant, played like AudioAssistant::Shot.
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "engine/GameObject.h"

class ContentSound : public engine::Component {
 public:
  struct Sound {
    std::string name;  // short name
    std::string clip;  // full sound name of the audio assistant
    static auto Fields() {
      return std::tuple{engine::Field("name", &Sound::name), engine::Field("clip", &Sound::clip)};
    }
  };

  std::vector<Sound> clips;
  bool onlyDuringSession = false;
  std::map<std::string, std::string> _clips;  // short name to sound name, built at creation

  static auto Fields() {
    return std::tuple{engine::Field("clips", &ContentSound::clips),
                      engine::Field("onlyDuringSession", &ContentSound::onlyDuringSession)};
  }

  void Awake() override;
  // Plays the sound of a short name; unknown names, and any name while no level session plays
  // when `onlyDuringSession` is set, play nothing.
  void Play(const std::string& name);
};
