#include "platform/media/simulated_video.h"

#include <filesystem>
#include <sstream>

#include "platform/engine/private_storage.h"
#include "platform/media/timed_movie.h"

namespace orvella {

namespace {

std::string NotFound(const std::string& path) { return "file not found: " + path; }

// The file is looked at when the player asks, not when it opens: a clip
// written in between is found, as on a phone that opens in the background.
class SimulatedClip final : public VideoClip {
 public:
  explicit SimulatedClip(std::string path) : path_(std::move(path)) {}

  std::optional<ClipOpening> TakeOpening() override {
    if (path_.empty()) return ClipOpening{std::nullopt, "no video address"};
    auto info = SimulatedVideo::ReadClip(path_);
    return ClipOpening{info, info ? "" : NotFound(path_)};
  }
  std::optional<VideoFrame> FrameAt(double) override { return std::nullopt; }  // draws nothing

 private:
  std::string path_;
};

}  // namespace

std::optional<ClipInfo> SimulatedVideo::ReadClip(const std::string& path) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  ClipInfo info{kDefaultLength, kDefaultFrameRate};
  std::string text;
  if (!PrivateStorage::ReadFile(path + ".len", text)) return info;
  std::istringstream in(text);
  double length = 0;
  if (!(in >> length) || length <= 0) return info;
  info.length = length;
  double frameRate = 0;
  if (in >> frameRate && frameRate > 0) info.frameRate = frameRate;
  return info;
}

std::unique_ptr<VideoClip> SimulatedVideo::Open(const std::string& path) {
  return std::make_unique<SimulatedClip>(path);
}

std::unique_ptr<FullScreenMovie> SimulatedVideo::PlayFullScreen(const std::string& path, const MovieStyle&) {
  if (const auto clip = ReadClip(path)) return std::make_unique<TimedMovie>(clip->length);
  return std::make_unique<TimedMovie>(NotFound(path));
}

}  // namespace orvella
