#pragma once
// Plays a video clip (a resource path such as "Videos/intro.webm") on the game clock: each frame
// it decodes the pictures that are due and shows the latest in its target, a live texture that
// sprites draw by name, and it starts the clip's sound through the audio backend. A target made
// beforehand as a render target (LiveTextures::Create) gets the pictures scaled to its size;
// otherwise the target is made at the clip's size. Only the picture due next is held decoded.
// Headless runs decode the same pictures without drawing them, so a run lasts the same number of
// frames.
//
// When the last picture has had its time, `loopPointReached` is called once; a clip that is
// missing or cannot be decoded calls `errorReceived` with the reason instead (and is logged),
// so whoever waits on the clip always hears back.
#include <functional>
#include <memory>
#include <string>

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
  // The sound's volume (0 to 1), for the sound playing now too.
  void SetVolume(float v);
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
  // The picture held by the decoder into the target; false on a fault.
  bool Show();

  std::unique_ptr<VideoDecoder> decoder_;
  bool playing_ = false;
  double time_ = 0;
  long startFrame_ = 0;
  int shown_ = 0;
  int voice_ = 0;
  // The picture decoded ahead (held by the decoder), waiting for its time.
  bool haveNext_ = false;
  double nextTime_ = 0;
  double lastTime_ = 0;
  bool decodedAll_ = false;
};

}  // namespace engine
