#include "platform/media/ffmpeg/ffmpeg_video.h"

#include "platform/media/ffmpeg/av_error.h"
#include "platform/media/ffmpeg/clip_decoder.h"
#include "platform/media/ffmpeg/decoding_clip.h"

namespace orvella {

namespace {

class FfmpegMovie final : public FullScreenMovie {
 public:
  explicit FfmpegMovie(const std::string& path) {
    try {
      length_ = ClipDecoder(path).info().length;
    } catch (const ClipReadError& e) {
      error_ = e.what();
    }
  }

  std::string error() const override { return error_; }
  // The small margin ends a movie in the frame its length is reached despite
  // rounding in the summed frame times.
  bool Ended(double secondsOnScreen) override { return secondsOnScreen >= length_ - 1e-9; }

 private:
  double length_ = 0;
  std::string error_;
};

}  // namespace

FfmpegVideo::FfmpegVideo() : openClips_(std::make_shared<WorkerList<DecodingClip>>()) { QuietFfmpegLog(); }

FfmpegVideo::~FfmpegVideo() = default;

std::unique_ptr<VideoClip> FfmpegVideo::Open(const std::string& path) {
  return std::make_unique<DecodingClip>(path, openClips_);
}

std::unique_ptr<FullScreenMovie> FfmpegVideo::PlayFullScreen(const std::string& path, const MovieStyle&) {
  return std::make_unique<FfmpegMovie>(path);
}

bool FfmpegVideo::WaitUntilSettled(double maxSeconds) { return openClips_->WaitUntilIdle(maxSeconds); }

}  // namespace orvella
