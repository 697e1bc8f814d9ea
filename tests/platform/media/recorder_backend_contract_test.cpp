// The contract of recorder_backend_contract.h on the simulated recorder, and
// what the simulated one keeps for the tests above it.
#include "tests/platform/media/recorder_backend_contract.h"

#include "platform/engine/private_storage.h"
#include "platform/media/simulated_recorder.h"

namespace orvella::testing {
namespace {

class SimulatedRecorderRig final : public RecorderBackendRig {
 public:
  RecorderBackend& backend() override { return recorder_; }
  void LetTimePass(double) override {}  // it writes at Finish

 private:
  // Held by the rig, which the contract's fixture keeps as a member, so it outlives the recordings
  // a test holds as locals.
  SimulatedRecorder recorder_;
};

// A plain function, since the contract takes its rig maker as a function pointer. Each test calls
// it anew and gets a fresh recorder.
std::unique_ptr<RecorderBackendRig> MakeSimulatedRecorder() { return std::make_unique<SimulatedRecorderRig>(); }

// The name is fixed because there is one maker; a second value would need a name of its own, as
// test names must be unique.
INSTANTIATE_TEST_SUITE_P(Simulated, RecorderBackendContract, ::testing::Values(&MakeSimulatedRecorder),
                         [](const auto&) { return std::string("SimulatedRecorder"); });

TEST(SimulatedRecorder, KeepsWhatEachRecordingWasAskedAndSaysItInTheFile) {
  TempFolder folder;
  SimulatedRecorder recorder;
  const RecordingFormat format{.width = 720, .height = 1280, .frameRate = 30, .videoBitRate = 5909760,
                               .keyFrameInterval = 3, .audioSampleRate = 48000, .audioChannels = 2};
  auto recording = recorder.Start(format, folder.path());
  // Larger than the format on purpose: the width kept is the 1080 handed in, not the 720 asked
  // for.
  recording->AddFrame(Picture{1080, 1920, std::vector<std::uint8_t>(1080u * 1920u * 4u)}, 0);
  // 3200 values are 1600 for each of two channels; the count kept below is of values.
  recording->AddSound(std::vector<float>(3200, 0.0f), 0);
  recording->Finish();
  // Were it taken, the lists below would hold a second time, 1, and a second width, 2.
  recording->AddFrame(Picture{2, 2, std::vector<std::uint8_t>(16)}, 1);  // after Finish: ignored
  const auto outcome = recording->TakeOutcome();
  ASSERT_TRUE(outcome && outcome->error.empty());

  ASSERT_EQ(recorder.asked().size(), 1u);
  const SimulatedRecorder::Asked& asked = *recorder.asked()[0];
  EXPECT_EQ(asked.frameTimes, std::vector<double>{0});
  EXPECT_EQ(asked.frameWidths, std::vector<int>{1080});
  EXPECT_EQ(asked.soundSamples, 3200u);
  EXPECT_EQ(asked.file, outcome->file);
  std::string text;
  ASSERT_TRUE(PrivateStorage::ReadFile(outcome->file, text));
  EXPECT_NE(text.find("720x1280 at 30 fps, 5909760 bit/s, key frame every 3 s, sound 48000 Hz x 2"), std::string::npos)
      << text;
}

}  // namespace
}  // namespace orvella::testing
