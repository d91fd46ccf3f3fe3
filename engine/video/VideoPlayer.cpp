/*
 * Plays a clip by adding up game time and showing each decoded picture once its time has come.
 * Play opens the decoder, starts the sound and runs one Update; later Updates keep at most one
 * picture waiting and end in Finish or Fail. Both release the decoder, so Update must return right
 * after calling them.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/audio/Audio.h"
#include "engine/render/LiveTexture.h"
#include "engine/video/VideoDecoder.h"

namespace engine {

namespace {
constexpr int kSoundRate = 44100;
// A picture due this long after the one before marks a broken clip, not a pause worth waiting.
constexpr double kLongestGap = 5.0;
}  // namespace

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Start() {
  if (playOnAwake && !playing_) Play();
}

void VideoPlayer::OnDestroy() { Stop(); }

void VideoPlayer::Play() {
  Stop();
  if (const auto why = Resources::CheckPath(clip); why && !clip.empty()) return Fail(*why);
  auto file = Resources::Resolve(clip);
  if (clip.empty() || !file) return Fail("no clip \"" + clip + "\" under " + Resources::Root());
  std::string error;
  auto data = ReadFile(*file, &error);
  if (!data) return Fail(error);
  decoder_ = std::make_unique<VideoDecoder>();
  if (!decoder_->Open(std::move(*data), error)) return Fail(*file + ": " + error);
  playing_ = true;
  // Remembered so that Update leaves out this frame's delta, which covers time before the clip
  // began.
  startFrame_ = Time::frameCount;
  time_ = 0;
  shown_ = 0;
  haveNext_ = decodedAll_ = false;
  lastTime_ = 0;
  std::vector<int16_t> sound = decoder_->Sound(kSoundRate, error);
  if (!error.empty()) Log::Warn("the clip {} plays without sound: {}", *file, error);
  if (!sound.empty()) voice_ = Audio::backend().PlaySamples("video:" + clip, sound, kSoundRate, 2, volume);
  Update();  // the first picture shows at once
}

// Calls no callback and can be repeated, so Play uses it to clear an earlier run.
void VideoPlayer::Stop() {
  if (voice_) Audio::backend().Stop(voice_);
  voice_ = 0;
  playing_ = false;
  decoder_.reset();
}

void VideoPlayer::SetVolume(float v) {
  volume = v;
  if (voice_) Audio::backend().SetVolume(voice_, v);
}

void VideoPlayer::Update() {
  if (!playing_) return;
  if (Time::frameCount != startFrame_) time_ += Time::deltaTime;  // the frame it starts in shows time 0
  // Catches up after a slow frame: with pictures 0.04 s apart, a clock going from 0 to 0.1 shows
  // those at 0.04 and 0.08 and keeps the one at 0.12 waiting.
  while (!decodedAll_) {
    if (!haveNext_) {
      if (!decoder_->NextFrame(nextTime_)) {
        if (!decoder_->error().empty()) return Fail(clip + ": " + decoder_->error());
        decodedAll_ = true;
        break;
      }
      if (nextTime_ < lastTime_) nextTime_ = lastTime_;  // a picture without a usable time shows next
      if (nextTime_ - lastTime_ > kLongestGap) return Fail(clip + ": its pictures' times are broken");
      haveNext_ = true;
    }
    // The small tolerance keeps rounding in the summed deltas from delaying a picture by a frame.
    if (nextTime_ > time_ + 1e-6) break;
    lastTime_ = nextTime_;
    if (!targetTexture.empty() && !Show()) return Fail(clip + ": " + decoder_->error());
    haveNext_ = false;
    ++shown_;
  }
  if (decodedAll_ && shown_ == 0) return Fail(clip + ": it has no pictures");
  // The last picture keeps its full duration: shown at 9.96 with a frame time of 0.04, it ends the
  // clip at 10.
  if (decodedAll_ && time_ + 1e-6 >= lastTime_ + decoder_->frameTime()) Finish();
}

bool VideoPlayer::Show() {
  LiveTexture* target = LiveTextures::Edit(targetTexture);
  if (!target || target->width <= 0 || target->height <= 0) {
    LiveTextures::Create(targetTexture, decoder_->width(), decoder_->height());
    target = LiveTextures::Edit(targetTexture);
  }
  return target && decoder_->Picture(target->width, target->height, target->rgba);
}

void VideoPlayer::Fail(const std::string& reason) {
  Log::Error("the video cannot be played: {}", reason);
  // Stopped before the callback, so a handler can call Play without its new run being torn down
  // here.
  Stop();
  if (errorReceived) errorReceived(reason);
}

void VideoPlayer::Finish() {
  playing_ = false;
  // The voice is left alone, so sound longer than the pictures can play on until the next Stop.
  decoder_.reset();
  if (loopPointReached) loopPointReached();
}

}  // namespace engine
