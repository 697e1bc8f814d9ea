#include "platform/media/ffmpeg/clip_decoder.h"

#include <filesystem>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "platform/media/ffmpeg/av_error.h"

namespace orvella {

struct ClipDecoder::State {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  SwsContext* scaler = nullptr;
  int stream = -1;
  double timeBase = 0;  // seconds per stream tick
  std::int64_t startTicks = 0;
  bool draining = false;  // every packet is read: the decoder gives up what it holds

  ~State() {
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }
};

namespace {

double Seconds(AVRational r) { return r.den ? static_cast<double>(r.num) / r.den : 0; }

}  // namespace

ClipDecoder::ClipDecoder(const std::string& path) : state_(std::make_unique<State>()) {
  QuietFfmpegLog();
  if (path.empty()) throw ClipReadError("no video address");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) throw ClipReadError("file not found: " + path);
  State& s = *state_;
  if (!s.packet || !s.frame) throw ClipReadError("out of memory opening " + path);
  if (int rc = avformat_open_input(&s.format, path.c_str(), nullptr, nullptr); rc < 0)
    throw ClipReadError("cannot read " + path + ": " + AvErrorText(rc));
  if (int rc = avformat_find_stream_info(s.format, nullptr); rc < 0)
    throw ClipReadError("cannot read " + path + ": " + AvErrorText(rc));
  const AVCodec* decoder = nullptr;
  s.stream = av_find_best_stream(s.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (s.stream < 0 || !decoder) throw ClipReadError("no video to play in " + path);
  AVStream* stream = s.format->streams[s.stream];
  s.codec = avcodec_alloc_context3(decoder);
  if (!s.codec) throw ClipReadError("out of memory opening " + path);
  if (int rc = avcodec_parameters_to_context(s.codec, stream->codecpar); rc < 0)
    throw ClipReadError("cannot decode " + path + ": " + AvErrorText(rc));
  if (int rc = avcodec_open2(s.codec, decoder, nullptr); rc < 0)
    throw ClipReadError("cannot decode " + path + ": " + AvErrorText(rc));
  if (s.codec->width <= 0 || s.codec->height <= 0) throw ClipReadError("no picture size in " + path);

  s.timeBase = Seconds(stream->time_base);
  s.startTicks = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
  info_.frameRate = Seconds(stream->avg_frame_rate);
  if (info_.frameRate <= 0) info_.frameRate = Seconds(stream->r_frame_rate);
  // The picture's own length: a longer sound track would leave the player's
  // end past the last frame.
  if (stream->duration > 0)
    info_.length = stream->duration * s.timeBase;
  else if (s.format->duration > 0)
    info_.length = static_cast<double>(s.format->duration) / AV_TIME_BASE;
  if (info_.frameRate <= 0 || info_.length <= 0 || s.timeBase <= 0) throw ClipReadError("no length or frame rate in " + path);
}

ClipDecoder::~ClipDecoder() = default;

std::optional<double> ClipDecoder::DecodeNext() {
  State& s = *state_;
  for (;;) {
    const int got = avcodec_receive_frame(s.codec, s.frame);
    if (got == 0) {
      const std::int64_t ticks = s.frame->best_effort_timestamp;
      if (ticks == AV_NOPTS_VALUE) continue;  // a frame with no place in time cannot be shown
      return (ticks - s.startTicks) * s.timeBase;
    }
    if (got != AVERROR(EAGAIN)) return std::nullopt;  // the end, or a decoder that cannot go on
    if (av_read_frame(s.format, s.packet) < 0) {
      if (s.draining) return std::nullopt;
      s.draining = true;
      avcodec_send_packet(s.codec, nullptr);
      continue;
    }
    if (s.packet->stream_index == s.stream) avcodec_send_packet(s.codec, s.packet);  // a bad packet is skipped
    av_packet_unref(s.packet);
  }
}

std::shared_ptr<const Picture> ClipDecoder::LastPicture() {
  State& s = *state_;
  const AVFrame* f = s.frame;
  s.scaler = sws_getCachedContext(s.scaler, f->width, f->height, static_cast<AVPixelFormat>(f->format), f->width,
                                  f->height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!s.scaler) return nullptr;
  auto picture = std::make_shared<Picture>();
  picture->width = f->width;
  picture->height = f->height;
  picture->rgba.resize(static_cast<std::size_t>(f->width) * f->height * 4);
  std::uint8_t* rows[4] = {picture->rgba.data(), nullptr, nullptr, nullptr};
  int strides[4] = {f->width * 4, 0, 0, 0};
  sws_scale(s.scaler, f->data, f->linesize, 0, f->height, rows, strides);
  return picture;
}

void ClipDecoder::Seek(double seconds) {
  State& s = *state_;
  const auto ticks = s.startTicks + static_cast<std::int64_t>(seconds / s.timeBase);
  av_seek_frame(s.format, s.stream, ticks, AVSEEK_FLAG_BACKWARD);
  avcodec_flush_buffers(s.codec);
  s.draining = false;
}

}  // namespace orvella
