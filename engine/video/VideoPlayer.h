#pragma once
// Plays a video clip (a resource path such as "Videos/intro.webm") on the game clock: each frame
// it decodes the pictures that are due and shows the latest in its target, a live texture that
// sprites draw by name, and it starts the clip's sound through the audio backend. Headless runs
// decode the same pictures without drawing them, so a run lasts the same number of frames.
//
// When the last picture has had its time, `loopPointReached` is called once; a clip that is
// missing or cannot be decoded calls `errorReceived` with the reason instead (and is logged),
// so whoever waits on the clip always hears back.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "engine/GameObject.h"

namespace engine {

class VideoDecoder;

class VideoPlayer : public Component {
 public:
  std::string clip;
  std::string targetTexture;  // the live texture the pictures go to
  bool playOnAwake = false;
  float volume = 1;

  std::function<void()> loopPointReached;
  std::function<void(const std::string&)> errorReceived;

  VideoPlayer();
  ~VideoPlayer() override;

  static auto Fields() {
    return std::tuple{Field("clip", &VideoPlayer::clip), Field("targetTexture", &VideoPlayer::targetTexture),
                      Field("playOnAwake", &VideoPlayer::playOnAwake), Field("volume", &VideoPlayer::volume)};
  }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  // Seconds played so far.
  double time() const { return time_; }
  // Pictures shown so far.
  int frame() const { return shown_; }
  // The voice of the clip's sound, 0 when none plays.
  int voice() const { return voice_; }

 private:
  void Fail(const std::string& reason);
  void Finish();

  std::unique_ptr<VideoDecoder> decoder_;
  bool playing_ = false;
  double time_ = 0;
  long startFrame_ = 0;
  int shown_ = 0;
  int voice_ = 0;
  // The picture decoded ahead, waiting for its time.
  bool haveNext_ = false;
  double nextTime_ = 0;
  std::vector<uint8_t> next_;
  double lastTime_ = 0;
  bool decodedAll_ = false;
};

}  // namespace engine
