/*
 * Opens a file with FFmpeg, picks its best stream of one kind and runs the decode loop over it.
 * Open fills the struct's pointers step by step and throws at the first failure, and Close frees
 * whatever was filled. One packet and one frame are reused throughout, so a decoded frame lasts
 * only until the next DecodeNext.
 */
#include "platform/media/ffmpeg/av_stream.h"

#include "platform/media/ffmpeg/av_error.h"
#include "platform/media/ffmpeg/clip_decoder.h"

namespace orvella {

double AvSeconds(AVRational r) { return r.den ? static_cast<double>(r.num) / r.den : 0; }

AvStream::AvStream(const std::string& path, AVMediaType type, const std::string& missing)
    : packet(av_packet_alloc()), frame(av_frame_alloc()) {
  // A constructor that throws runs no destructor: what it opened goes here.
  try {
    Open(path, type, missing);
  } catch (...) {
    Close();
    throw;
  }
}

void AvStream::Open(const std::string& path, AVMediaType type, const std::string& missing) {
  QuietFfmpegLog();
  if (!packet || !frame) throw ClipReadError("out of memory opening " + path);
  if (int rc = avformat_open_input(&format, path.c_str(), nullptr, nullptr); rc < 0)
    throw ClipReadError("cannot read " + path + ": " + AvErrorText(rc));
  if (int rc = avformat_find_stream_info(format, nullptr); rc < 0)
    throw ClipReadError("cannot read " + path + ": " + AvErrorText(rc));
  const AVCodec* decoder = nullptr;
  index = av_find_best_stream(format, type, -1, -1, &decoder, 0);
  if (index < 0 || !decoder) throw ClipReadError(missing);
  codec = avcodec_alloc_context3(decoder);
  if (!codec) throw ClipReadError("out of memory opening " + path);
  if (int rc = avcodec_parameters_to_context(codec, stream()->codecpar); rc < 0)
    throw ClipReadError("cannot decode " + path + ": " + AvErrorText(rc));
  if (int rc = avcodec_open2(codec, decoder, nullptr); rc < 0)
    throw ClipReadError("cannot decode " + path + ": " + AvErrorText(rc));
}

AvStream::~AvStream() { Close(); }

// These FFmpeg calls accept null and leave their pointer null, so this also works after an Open
// that stopped halfway.
void AvStream::Close() {
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&codec);
  avformat_close_input(&format);
}

std::optional<std::int64_t> AvStream::DecodeNext() {
  for (;;) {
    const int got = avcodec_receive_frame(codec, frame);
    if (got == 0) {
      if (frame->best_effort_timestamp == AV_NOPTS_VALUE) continue;
      return frame->best_effort_timestamp;
    }
    if (got != AVERROR(EAGAIN)) return std::nullopt;  // the end, or a decoder that cannot go on
    if (av_read_frame(format, packet) < 0) {
      if (draining) return std::nullopt;
      draining = true;
      // A null packet starts draining: frames the decoder held back for reordering still come out
      // before it reports the end.
      avcodec_send_packet(codec, nullptr);
      continue;
    }
    if (packet->stream_index == index) avcodec_send_packet(codec, packet);  // a bad packet is skipped
    // av_read_frame hands over a reference to the data, for packets of other streams too, so it is
    // released on every round.
    av_packet_unref(packet);
  }
}

void AvStream::Seek(std::int64_t ticks) {
  av_seek_frame(format, index, ticks, AVSEEK_FLAG_BACKWARD);
  // Without the flush, frames buffered before the jump would come out first. It also ends
  // draining, so a clip played to its end can decode again.
  avcodec_flush_buffers(codec);
  draining = false;
}

}  // namespace orvella
