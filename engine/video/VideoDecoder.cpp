/*
 * Reads a clip from memory through FFmpeg and turns it into RGBA pictures and 16-bit stereo sound.
 * Open sets up a demuxer for the pictures; NextFrame then leaves one decoded frame in it, which
 * Picture can convert repeatedly, at different sizes, until the next call. Sound runs a second
 * demuxer over the same bytes, so reading the sound does not disturb the position in the pictures.
 */
#include "engine/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// The clip's bytes, read by FFmpeg through a custom reader (so nothing is opened by path).
struct Memory {
  // Shared, so the sound's demuxer reads the same bytes without a copy and they live as long as
  // either reader.
  std::shared_ptr<const std::string> data;
  int64_t pos = 0;
};

int ReadMemory(void* opaque, uint8_t* buf, int size) {
  auto* m = static_cast<Memory*>(opaque);
  const int64_t left = int64_t(m->data->size()) - m->pos;
  // FFmpeg expects this code at the end of the data, not a count of 0.
  if (left <= 0) return AVERROR_EOF;
  const int n = int(std::min<int64_t>(size, left));
  std::memcpy(buf, m->data->data() + m->pos, size_t(n));
  m->pos += n;
  return n;
}

int64_t SeekMemory(void* opaque, int64_t offset, int whence) {
  auto* m = static_cast<Memory*>(opaque);
  const int64_t size = int64_t(m->data->size());
  // With this flag FFmpeg asks for the total length and the position must not move. AVSEEK_FORCE,
  // masked off below, is just a hint.
  if (whence & AVSEEK_SIZE) return size;
  int64_t to = 0;
  switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET:
      to = offset;
      break;
    case SEEK_CUR:
      to = m->pos + offset;
      break;
    case SEEK_END:
      to = size + offset;
      break;
    default:
      return AVERROR(EINVAL);
  }
  // Seeking to exactly the size is allowed, and the next read then reports the end. A refused seek
  // leaves the position as it was.
  if (to < 0 || to > size) return AVERROR(EINVAL);
  m->pos = to;
  return to;
}

}  // namespace

// One stream of the clip, with its own reader, demuxer and decoder.
struct VideoDecoder::Demuxer {
  // The I/O context keeps a pointer to this member, so an open Demuxer must stay at its address.
  Memory memory;
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  AVFrame* converted = nullptr;  // the last picture in RGBA, at the size asked for
  SwsContext* sws = nullptr;
  int stream = -1;
  bool flushed = false;
  bool held = false;  // `frame` holds a decoded picture

  // Also cleans up after an Open that stopped halfway, as the FFmpeg calls accept null. The format
  // context goes before the I/O context it reads through; the buffer is freed through io because
  // FFmpeg may have replaced the one first allocated.
  ~Demuxer() {
    sws_freeContext(sws);
    av_frame_free(&converted);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    if (io) av_freep(&io->buffer);
    avio_context_free(&io);
  }

  // Opens the best stream of a kind; false with the reason.
  bool Open(std::shared_ptr<const std::string> data, AVMediaType kind, std::string& error) {
    memory.data = std::move(data);
    constexpr int kBuffer = 1 << 14;
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBuffer));
    if (!buffer || !(io = avio_alloc_context(buffer, kBuffer, 0, &memory, ReadMemory, nullptr, SeekMemory))) {
      // Without an I/O context nothing owns the buffer yet, so the destructor would not free it.
      av_free(buffer);
      error = "out of memory";
      return false;
    }
    format = avformat_alloc_context();
    if (!format) {
      error = "out of memory";
      return false;
    }
    format->pb = io;
    // Tells FFmpeg that the I/O context belongs to the caller, so closing the input leaves it
    // alone.
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    if (int e = avformat_open_input(&format, nullptr, nullptr, nullptr); e < 0) {
      error = "not a clip that can be read (" + AvError(e) + ")";
      return false;  // the format context is freed on failure
    }
    if (int e = avformat_find_stream_info(format, nullptr); e < 0) {
      error = "its streams cannot be read (" + AvError(e) + ")";
      return false;
    }
    const AVCodec* decoder = nullptr;
    stream = av_find_best_stream(format, kind, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder) {
      // A missing sound stream leaves the reason empty, which lets the caller tell a silent clip
      // from a faulty one.
      error = kind == AVMEDIA_TYPE_VIDEO ? "it has no picture stream" : "";
      return false;
    }
    codec = avcodec_alloc_context3(decoder);
    if (!codec || avcodec_parameters_to_context(codec, format->streams[stream]->codecpar) < 0) {
      error = "its decoder cannot be set up";
      return false;
    }
    codec->thread_count = 1;  // the same frames on every run
    if (int e = avcodec_open2(codec, decoder, nullptr); e < 0) {
      error = "its decoder cannot be opened (" + AvError(e) + ")";
      return false;
    }
    packet = av_packet_alloc();
    frame = av_frame_alloc();
    if (!packet || !frame) {
      error = "out of memory";
      return false;
    }
    // Lets the demuxer skip packets of the other streams; Next still checks the stream index of
    // what it gets.
    for (unsigned i = 0; i < format->nb_streams; ++i)
      if (int(i) != stream) format->streams[i]->discard = AVDISCARD_ALL;
    return true;
  }

  // The next decoded frame into `frame`: 1, 0 at the end, -1 on a fault (with the reason).
  int Next(std::string& error) {
    for (;;) {
      int e = avcodec_receive_frame(codec, frame);
      if (e == 0) return 1;
      if (e == AVERROR_EOF) return 0;
      if (e != AVERROR(EAGAIN)) {
        error = "a frame cannot be decoded (" + AvError(e) + ")";
        return -1;
      }
      if (flushed) return 0;
      e = av_read_frame(format, packet);
      if (e < 0) {
        if (e != AVERROR_EOF) {
          error = "the clip cannot be read on (" + AvError(e) + ")";
          return -1;
        }
        flushed = true;
        // The null packet starts draining: later calls receive the delayed frames and then
        // AVERROR_EOF.
        avcodec_send_packet(codec, nullptr);  // let the decoder give what it holds
        continue;
      }
      if (packet->stream_index != stream) {
        av_packet_unref(packet);
        continue;
      }
      e = avcodec_send_packet(codec, packet);
      av_packet_unref(packet);
      if (e < 0 && e != AVERROR(EAGAIN) && e != AVERROR_INVALIDDATA) {
        error = "a packet cannot be decoded (" + AvError(e) + ")";
        return -1;
      }
      if (e == AVERROR_INVALIDDATA) {
        error = "the clip's data is damaged";
        return -1;
      }
    }
  }

  // Measured from the stream's start: with a time base of 1/1000, a start of 500 and a pts of
  // 1500, the result is 1 second. A missing timestamp gives -1, which VideoPlayer raises to the
  // previous picture's time.
  double Seconds(int64_t pts) const {
    const AVStream* s = format->streams[stream];
    int64_t start = s->start_time == AV_NOPTS_VALUE ? 0 : s->start_time;
    return pts == AV_NOPTS_VALUE ? -1 : double(pts - start) * av_q2d(s->time_base);
  }
};

// Both are defined here because the unique_ptr needs the complete Demuxer type to delete it.
VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::Open(std::string data, std::string& error) {
  // FFmpeg's own messages stay quiet: a clip that cannot be played says why through `error`.
  static const bool quiet = (av_log_set_level(AV_LOG_QUIET), true);
  (void)quiet;
  video_ = std::make_unique<Demuxer>();
  if (!video_->Open(std::make_shared<const std::string>(std::move(data)), AVMEDIA_TYPE_VIDEO, error)) {
    video_.reset();
    return false;
  }
  if (width() <= 0 || height() <= 0) {
    error = "its pictures have no size";
    video_.reset();
    return false;
  }
  return true;
}

int VideoDecoder::width() const { return video_ ? video_->codec->width : 0; }
int VideoDecoder::height() const { return video_ ? video_->codec->height : 0; }

double VideoDecoder::frameTime() const {
  if (!video_) return 0;
  AVRational rate = video_->format->streams[video_->stream]->avg_frame_rate;
  // The average rate comes first, then FFmpeg's guessed base rate. A rate of 30000/1001 gives
  // about 0.0334 seconds.
  if (rate.num <= 0 || rate.den <= 0) rate = video_->format->streams[video_->stream]->r_frame_rate;
  return rate.num > 0 && rate.den > 0 ? 1.0 / av_q2d(rate) : 1.0 / 25;
}

const std::string& VideoDecoder::error() const { return error_; }

bool VideoDecoder::NextFrame(double& time) {
  if (!video_) return false;
  Demuxer& d = *video_;
  // Cleared before decoding because Next reuses the frame; after the end or a fault, Picture then
  // refuses instead of converting stale data.
  d.held = false;
  const int got = d.Next(error_);
  if (got <= 0) return false;
  AVFrame* f = d.frame;
  // The size read at opening is what callers size their targets by, so a change in mid-clip counts
  // as a fault.
  if (f->width != width() || f->height != height()) {
    error_ = "the pictures change size";
    av_frame_unref(f);
    return false;
  }
  time = d.Seconds(f->best_effort_timestamp);
  d.held = true;
  return true;
}

bool VideoDecoder::Picture(int width, int height, std::vector<uint8_t>& rgba) {
  if (!video_ || !video_->held) {
    error_ = "no picture is decoded";
    return false;
  }
  if (width <= 0 || height <= 0) {
    error_ = "the picture is asked at no size";
    return false;
  }
  Demuxer& d = *video_;
  const AVFrame* f = d.frame;
  // The converter writes whole aligned blocks, so it writes into a padded picture of FFmpeg's
  // own, whose rows are then copied out.
  if (!d.converted || d.converted->width != width || d.converted->height != height) {
    // Reached just when the wanted size changes; otherwise the same buffer serves picture after
    // picture.
    av_frame_free(&d.converted);
    d.converted = av_frame_alloc();
    if (!d.converted) {
      error_ = "out of memory";
      return false;
    }
    d.converted->format = AV_PIX_FMT_RGBA;
    d.converted->width = width;
    d.converted->height = height;
    // Rows are padded for the alignment: a width of 100 needs 400 bytes, but its row takes at
    // least 448.
    if (av_frame_get_buffer(d.converted, 64) < 0) {
      av_frame_free(&d.converted);
      error_ = "out of memory";
      return false;
    }
  }
  // Reuses the context while sizes and formats stay the same, else frees it and returns another,
  // so the result must be stored back.
  d.sws = sws_getCachedContext(d.sws, f->width, f->height, AVPixelFormat(f->format), width, height, AV_PIX_FMT_RGBA,
                               SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!d.sws ||
      sws_scale(d.sws, f->data, f->linesize, 0, f->height, d.converted->data, d.converted->linesize) != height) {
    error_ = "its pictures cannot be converted";
    return false;
  }
  const size_t row = size_t(width) * 4;
  rgba.resize(row * size_t(height));
  // Copied row by row, since the source steps by its padded line size and the output is tightly
  // packed.
  for (int y = 0; y < height; ++y)
    std::memcpy(rgba.data() + row * size_t(y), d.converted->data[0] + ptrdiff_t(y) * d.converted->linesize[0], row);
  return true;
}

std::vector<int16_t> VideoDecoder::Sound(int rate, std::string& error) const {
  error.clear();
  std::vector<int16_t> out;
  if (!video_ || rate <= 0) return out;
  Demuxer d;
  // A local demuxer starts at the beginning of the clip and frees itself on each return path.
  if (!d.Open(video_->memory.data, AVMEDIA_TYPE_AUDIO, error)) return out;
  SwrContext* swr = nullptr;
  AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
  if (swr_alloc_set_opts2(&swr, &stereo, AV_SAMPLE_FMT_S16, rate, &d.codec->ch_layout, d.codec->sample_fmt,
                          d.codec->sample_rate, 0, nullptr) < 0 ||
      swr_init(swr) < 0) {
    swr_free(&swr);
    error = "its sound cannot be converted";
    return out;
  }
  std::vector<int16_t> chunk;
  auto convert = [&](const uint8_t** in, int count) {
    // An upper bound per channel that includes samples the resampler still holds; the chunk needs
    // twice that for stereo. Going from 48000 to 44100 Hz, 1024 samples become about 941.
    const int room = swr_get_out_samples(swr, count);
    if (room <= 0) return;
    chunk.resize(size_t(room) * 2);
    uint8_t* dst = reinterpret_cast<uint8_t*>(chunk.data());
    const int made = swr_convert(swr, &dst, room, in, count);
    // The count made is per channel, hence two values for each; the unused rest of the chunk is
    // left out.
    if (made > 0) out.insert(out.end(), chunk.begin(), chunk.begin() + ptrdiff_t(made) * 2);
  };
  int got = 0;
  while ((got = d.Next(error)) > 0) {
    // extended_data covers planar sound with more channels than the fixed data array has room for.
    convert(const_cast<const uint8_t**>(d.frame->extended_data), d.frame->nb_samples);
    av_frame_unref(d.frame);
  }
  // Null input flushes the tail still held in the resampler, which would otherwise be cut off.
  convert(nullptr, 0);
  swr_free(&swr);
  // A fault partway drops what was already decoded, so the caller gets the whole track or nothing.
  if (got < 0) out.clear();
  return out;
}

}  // namespace engine
