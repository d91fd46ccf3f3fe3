#pragma once
// Decodes a video clip held in memory with FFmpeg: its pictures one after another, each scaled
// to the size asked for in RGBA when it is shown, and its whole sound track at once. One thread, so every run decodes
// the same frames.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class VideoDecoder {
 public:
  VideoDecoder();
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // Opens the clip's picture stream; false, with the reason, when the data is no clip FFmpeg
  // reads or has no pictures.
  bool Open(std::string data, std::string& error);
  int width() const;
  int height() const;
  // Seconds from one picture to the next, as the clip states it (1/25 when it does not).
  double frameTime() const;

  // Decodes the next picture and holds it (only the one): its time in seconds from the clip's
  // start. False at the end of the clip, or on a fault, which error() then names.
  bool NextFrame(double& time);
  // The picture held, scaled to `width` x `height`, into `rgba` (rows from the top, 4 bytes a
  // pixel; resized to fit). False, with error() naming why, when none is held or it cannot be
  // converted.
  bool Picture(int width, int height, std::vector<uint8_t>& rgba);
  const std::string& error() const;

  // The clip's whole sound track, interleaved 16-bit stereo at `rate` Hz; empty, with the reason
  // in `error` (empty when the clip simply has no sound), when there is none to play.
  std::vector<int16_t> Sound(int rate, std::string& error) const;

  struct Demuxer;

 private:
  std::unique_ptr<Demuxer> video_;
  std::string error_;
};

}  // namespace engine
