#include "tools/pack/clip_frame.h"

#include "platform/media/ffmpeg/clip_decoder.h"

namespace orvella {

namespace {

// Stamps read back from a file are rounded to its time base.
constexpr double kTimeSlack = 1e-6;

}  // namespace

Picture ClipFrameAt(const std::filesystem::path& clip, double seconds) {
  ClipDecoder decoder(clip.string());
  decoder.Seek(seconds);
  std::shared_ptr<const Picture> shown;
  while (const std::optional<double> time = decoder.DecodeNext()) {
    if (*time > seconds + kTimeSlack) break;
    if (auto picture = decoder.LastPicture()) shown = std::move(picture);
  }
  if (!shown) throw ClipReadError("no frame at " + std::to_string(seconds) + " s in " + clip.string());
  return *shown;
}

}  // namespace orvella
