/*
 * Turns a file's video stream into RGBA pictures and converts between stream ticks and seconds
 * counted from the stream's start. The constructor checks the file, opens the stream and settles
 * the length and frame rate. After that DecodeNext moves one frame on and LastPicture converts
 * that frame, so a caller can skip the costly conversion for frames it will not show.
 */
#include "platform/media/ffmpeg/clip_decoder.h"

#include <filesystem>

extern "C" {
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "platform/media/ffmpeg/av_stream.h"

namespace orvella {

struct ClipDecoder::State {
  explicit State(const std::string& path) : video(path, AVMEDIA_TYPE_VIDEO, "no video to play in " + path) {}
  ~State() { sws_freeContext(scaler); }

  AvStream video;
  SwsContext* scaler = nullptr;
  double timeBase = 0;  // seconds per stream tick
  std::int64_t startTicks = 0;
};

namespace {

// The player's words for a clip that is not there, before FFmpeg's.
void CheckClipFile(const std::string& path) {
  if (path.empty()) throw ClipReadError("no video address");
  std::error_code ec;
  // The error_code overload makes a failed lookup count as a missing file instead of throwing a
  // filesystem error that is no ClipReadError.
  if (!std::filesystem::is_regular_file(path, ec)) throw ClipReadError("file not found: " + path);
}

}  // namespace

ClipDecoder::ClipDecoder(const std::string& path)
    : state_((CheckClipFile(path), std::make_unique<State>(path))) {
  State& s = *state_;
  const AVCodecContext* codec = s.video.codec;
  if (codec->width <= 0 || codec->height <= 0) throw ClipReadError("no picture size in " + path);

  const AVStream* stream = s.video.stream();
  s.timeBase = AvSeconds(stream->time_base);
  s.startTicks = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
  // AvSeconds only divides, so here it yields frames per second: 30000/1001 gives about 29.97.
  info_.frameRate = AvSeconds(stream->avg_frame_rate);
  if (info_.frameRate <= 0) info_.frameRate = AvSeconds(stream->r_frame_rate);
  // The picture's own length: a longer sound track would leave the player's
  // end past the last frame.
  if (stream->duration > 0)
    info_.length = stream->duration * s.timeBase;
  else if (s.video.format->duration > 0)
    info_.length = static_cast<double>(s.video.format->duration) / AV_TIME_BASE;
  if (info_.frameRate <= 0 || info_.length <= 0 || s.timeBase <= 0) throw ClipReadError("no length or frame rate in " + path);
}

ClipDecoder::~ClipDecoder() = default;

std::optional<double> ClipDecoder::DecodeNext() {
  State& s = *state_;
  const std::optional<std::int64_t> ticks = s.video.DecodeNext();
  if (!ticks) return std::nullopt;
  // With a start of 3000 ticks and a time base of 1/1000, a stamp of 3500 becomes 0.5 seconds.
  return (*ticks - s.startTicks) * s.timeBase;
}

std::shared_ptr<const Picture> ClipDecoder::LastPicture() {
  State& s = *state_;
  const AVFrame* f = s.video.frame;
  // The scaler is reused while size and pixel format stay the same and replaced when a frame
  // changes them. Both sides have the same size, so only the pixel format is converted.
  s.scaler = sws_getCachedContext(s.scaler, f->width, f->height, static_cast<AVPixelFormat>(f->format), f->width,
                                  f->height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!s.scaler) return nullptr;
  auto picture = std::make_shared<Picture>();
  picture->width = f->width;
  picture->height = f->height;
  // Rows are packed at four bytes a pixel, so 1920 x 1080 takes 8294400 bytes. Widening the first
  // factor keeps the product out of int range limits.
  picture->rgba.resize(static_cast<std::size_t>(f->width) * f->height * 4);
  std::uint8_t* rows[4] = {picture->rgba.data(), nullptr, nullptr, nullptr};
  int strides[4] = {f->width * 4, 0, 0, 0};
  sws_scale(s.scaler, f->data, f->linesize, 0, f->height, rows, strides);
  return picture;
}

void ClipDecoder::Seek(double seconds) {
  State& s = *state_;
  // The reverse of DecodeNext's sum: with that same start and time base, 2.5 seconds becomes tick
  // 5500.
  s.video.Seek(s.startTicks + static_cast<std::int64_t>(seconds / s.timeBase));
}

}  // namespace orvella
