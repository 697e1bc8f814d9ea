// The contract of video_backend_contract.h on the FFmpeg media stack, with
// real MP4 clips.
#include "tests/platform/media/video_backend_contract.h"

#include <cmath>

#include "platform/media/ffmpeg/ffmpeg_video.h"
#include "tests/platform/media/ffmpeg/numbered_clip.h"
#include "tests/support/test_host.h"

namespace orvella::testing {
namespace {

class FfmpegVideoRig final : public VideoBackendRig {
 public:
  VideoBackend& backend() override { return video_; }
  std::string WriteClip(const std::filesystem::path& folder, const std::string& name, double seconds,
                        double frameRate) override {
    const std::filesystem::path file = folder / name;
    WriteNumberedClip(file, seconds, static_cast<int>(std::lround(frameRate)));
    return file.string();
  }
  // The decoder threads run in real time: wait for them to have done what
  // they were asked.
  void LetTimePass(double) override {
    WaitWithinLimit([this](double maxSeconds) { return video_.WaitUntilSettled(maxSeconds); }, "the decoders");
  }

 private:
  FfmpegVideo video_;
};

std::unique_ptr<VideoBackendRig> MakeFfmpegVideo() { return std::make_unique<FfmpegVideoRig>(); }

INSTANTIATE_TEST_SUITE_P(Ffmpeg, VideoBackendContract, ::testing::Values(&MakeFfmpegVideo),
                         [](const auto&) { return std::string("FfmpegVideo"); });

}  // namespace
}  // namespace orvella::testing
