#pragma once
// FFmpeg's types show here: this header is for the .cpp files of this
// folder only, never for a header (ours keep the library out of sight).
#include <cstdint>
#include <optional>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace orvella {

// The best stream of one kind in a file, with its decoder: what the
// picture's and the sound's decoders are built on. Used by one thread at a
// time. The constructor throws ClipReadError ("cannot read PATH: WHY",
// `missing` when there is no such stream, "cannot decode PATH: WHY").
struct AvStream {
  AvStream(const std::string& path, AVMediaType type, const std::string& missing);
  AvStream(const AvStream&) = delete;
  AvStream& operator=(const AvStream&) = delete;
  ~AvStream();

  AVStream* stream() const { return format->streams[index]; }
  // Decodes the next frame into `frame` and gives its stamp in the stream's
  // ticks, or none at the end (or when the decoder cannot go on). Frames
  // with no stamp have no place in time and are passed over; a packet that
  // does not decode is skipped.
  std::optional<std::int64_t> DecodeNext();
  // Goes back to the key frame at or before `ticks`; DecodeNext goes on
  // from there.
  void Seek(std::int64_t ticks);

  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int index = -1;
  bool draining = false;  // every packet is read: the decoder gives up what it holds

 private:
  void Open(const std::string& path, AVMediaType type, const std::string& missing);
  void Close();
};

// Seconds of a rational, 0 for none.
double AvSeconds(AVRational r);

}  // namespace orvella
