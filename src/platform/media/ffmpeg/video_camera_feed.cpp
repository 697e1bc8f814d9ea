#include "platform/media/ffmpeg/video_camera_feed.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <fstream>
#include <string_view>

#include "platform/media/ffmpeg/clip_decoder.h"
#include "platform/media/ffmpeg/decoding_clip.h"

namespace orvella {

namespace {

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

VideoCameraFeed::VideoCameraFeed(const std::filesystem::path& file, Seconds now)
    : now_(now ? std::move(now) : Seconds(WallSeconds)),
      length_(ClipDecoder(file.string()).info().length),
      decoding_(std::make_shared<WorkerList<DecodingClip>>()),
      clip_(std::make_unique<DecodingClip>(file.string(), decoding_, nullptr)) {  // a camera is seen, not heard
  start_ = now_();
}

VideoCameraFeed::~VideoCameraFeed() = default;

double VideoCameraFeed::Position() const { return std::fmod(std::max(0.0, now_() - start_), length_); }

std::shared_ptr<const Picture> VideoCameraFeed::Image() {
  // A loop back to the start seeks; the last picture stays until the first is decoded.
  if (auto frame = clip_->FrameAt(Position())) latest_ = std::move(frame->picture);
  return latest_;
}

bool VideoCameraFeed::WaitForFrameDue(double maxSeconds) {
  // Twice: a question asked before the clip was open is not seen by its
  // thread, which decodes only for a position it has been asked about.
  for (int round = 0; round < 2; ++round) {
    Image();
    if (!decoding_->WaitUntilIdle(maxSeconds)) return false;
  }
  return true;
}

bool IsVideoFile(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (std::string_view known : {".mp4", ".m4v", ".mov", ".mkv", ".webm", ".avi"})
    if (extension == known) return true;
  std::array<char, 12> head{};
  std::ifstream in(file, std::ios::binary);
  if (!in.read(head.data(), head.size())) return false;
  const std::string_view bytes(head.data(), head.size());
  return bytes.substr(4, 4) == "ftyp" || bytes.substr(0, 4) == "\x1a\x45\xdf\xa3" ||
         (bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "AVI ");
}

}  // namespace orvella
