// The contract of recorder_backend_contract.h on the FFmpeg recorder, with
// real MP4 files.
#include "tests/platform/media/recorder_backend_contract.h"

#include "platform/media/ffmpeg/ffmpeg_recorder.h"
#include "tests/support/test_host.h"

namespace orvella::testing {
namespace {

class FfmpegRecorderRig final : public RecorderBackendRig {
 public:
  RecorderBackend& backend() override { return recorder_; }
  // The encoder threads run in real time: wait for them to have done what
  // they were given.
  void LetTimePass(double) override {
    WaitWithinLimit([this](double maxSeconds) { return recorder_.WaitUntilSettled(maxSeconds); }, "the encoders");
  }

 private:
  FfmpegRecorder recorder_;
};

std::unique_ptr<RecorderBackendRig> MakeFfmpegRecorder() { return std::make_unique<FfmpegRecorderRig>(); }

INSTANTIATE_TEST_SUITE_P(Ffmpeg, RecorderBackendContract, ::testing::Values(&MakeFfmpegRecorder),
                         [](const auto&) { return std::string("FfmpegRecorder"); });

}  // namespace
}  // namespace orvella::testing
