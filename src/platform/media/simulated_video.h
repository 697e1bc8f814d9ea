#pragma once
#include <optional>
#include <string>

#include "platform/media/video_backend.h"

namespace orvella {

// The media stack of tests and orvella-sim. A clip is any regular file; its
// bytes are never read. A clip "NAME" may carry a text sidecar "NAME.len"
// holding "SECONDS [FPS]"; without one (or with one that does not read) it
// is 10 s at 30 frames per second. An opening is over the first time the
// player asks, which it does from the frame after it asked to prepare; a
// missing file fails with "file not found: PATH", the empty path with "no
// video address". A full-screen movie has the screen for the clip's length;
// one whose file is missing fails with "file not found: PATH" and ends at the
// next question. Everything happens on the calling thread.
class SimulatedVideo final : public VideoBackend {
 public:
  static constexpr double kDefaultLength = 10;
  static constexpr double kDefaultFrameRate = 30;

  // What the clip at `path` is, or none when no file is there.
  static std::optional<ClipInfo> ReadClip(const std::string& path);

  std::unique_ptr<VideoClip> Open(const std::string& path) override;
  std::unique_ptr<FullScreenMovie> PlayFullScreen(const std::string& path, const MovieStyle& style) override;
};

}  // namespace orvella
