/*
 * Drives a recorder and its camera and sound inputs on a host stepped by hand, then compares what
 * the simulated backend was asked with the journal and the completion callback. A test calls
 * Start, lets frames pass and calls Stop. The outcome arrives in later frames, so the host must
 * step on before a test looks for it. The last test unloads the scene in place of Stop.
 */
#include "platform/media/mp4_recorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/media/recording_inputs.h"
#include "tests/support/test_host.h"

namespace orvella::testing {
namespace {

const RecordingFormat kFormat{.width = 720, .height = 1280, .frameRate = 30, .videoBitRate = 5909760,
                              .keyFrameInterval = 3, .audioSampleRate = 48000, .audioChannels = 2};

// A host stepped at 60 frames a second: twice the recording's rate.
class Mp4RecorderTest : public ::testing::Test {
 protected:
  // Start puts the recorder into the current scene, so an empty one is loaded first.
  Mp4RecorderTest() { host.LoadScene([](Scene&) {}); }

  // The recorder comes first because both inputs attach to it. They get the same clock, so picture
  // and sound times count from one origin.
  Mp4Recorder& Start(const RecordingFormat& format = kFormat) {
    Mp4Recorder& recorder = Mp4Recorder::Create(*host.world().scene(), format, [this](const std::string& path) {
      completed.push_back(path);
    });
    const RecordingClock clock(host.world());
    camera = &RecordingCameraInput::Attach(recorder, clock);
    sound = &RecordingAudioInput::Attach(recorder, clock);
    return recorder;
  }
  // Takes down what Start built, the inputs before the recorder they feed. Start must have set
  // both pointers.
  void Stop(Mp4Recorder& recorder) {
    sound->Dispose();
    camera->Dispose();
    recorder.Dispose();
  }
  // What the backend was asked for the latest recording; at least one must have been started.
  const SimulatedRecorder::Asked& Asked() { return *host.recorder().asked().back(); }
  std::vector<std::string> Lines() { return host.world().journal().Texts("record"); }

  TestHost host{1.0 / 60};
  RecordingCameraInput* camera = nullptr;
  RecordingAudioInput* sound = nullptr;
  std::vector<std::string> completed;
};

TEST_F(Mp4RecorderTest, PicturesComeOncePerFrameSlotOfTheScreenAndSoundCoversTheTime) {
  Mp4Recorder& recorder = Start();
  host.Advance(1);
  Stop(recorder);
  const auto& asked = Asked();
  EXPECT_EQ(asked.format.width, 720);
  // 60 frames over a second: the first picture at once, then every other
  // frame as each slot of the recording's clock comes round.
  ASSERT_GE(asked.frameTimes.size(), 30u);
  // Thirty slots fit in the second, and one more picture may fall on its edge.
  ASSERT_LE(asked.frameTimes.size(), 31u);
  // Starts at the second gap: the first picture comes at once, not on a slot, so the gap after it
  // may differ.
  for (std::size_t i = 2; i < asked.frameTimes.size(); ++i)
    EXPECT_NEAR(asked.frameTimes[i] - asked.frameTimes[i - 1], 1.0 / 30, 1e-6) << i;
  EXPECT_EQ(asked.frameWidths.front(), 1080);  // the whole screen; the backend scales it
  // Samples are counted over both channels: 96000 for the second, give or take one host frame,
  // which is 1600.
  EXPECT_NEAR(static_cast<double>(asked.soundSamples), 48000.0 * 2, 2 * 48000.0 / 60);
}

TEST_F(Mp4RecorderTest, TheCompletionHearsTheFileInALaterFrameAndTheRecorderGoes) {
  Mp4Recorder& recorder = Start();
  // Three frames at 60 a second reach two of the recording's slots, hence the "2 frames" below.
  host.Step(3);
  Stop(recorder);
  EXPECT_TRUE(completed.empty());
  host.Step();
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_EQ(std::filesystem::path(completed[0]).parent_path(), host.storage() / "Recordings");
  EXPECT_TRUE(std::filesystem::exists(completed[0]));
  // The callback came in the step before; the recorder's object is gone one step later.
  host.Step();
  EXPECT_EQ(host.world().scene()->Find("Mp4Recorder", true), nullptr);
  ASSERT_EQ(Lines().size(), 3u);
  EXPECT_EQ(Lines()[0], "start 720x1280 30fps 5909760bit/s key 3s sound 48000x2");
  EXPECT_EQ(Lines()[1], "finish 2 frames");
  EXPECT_EQ(Lines()[2], "done " + completed[0]);
}

TEST_F(Mp4RecorderTest, APictureOnlyRecordingGetsNoSoundAndAFailureCallsNoCompletion) {
  RecordingFormat silent = kFormat;
  silent.audioSampleRate = silent.audioChannels = 0;
  // A plain file takes the folder's name, so the folder cannot be made and the recording must
  // fail.
  std::ofstream(host.storage() / "Recordings") << "a file where the folder goes";
  Mp4Recorder& recorder = Start(silent);
  host.Step(4);
  Stop(recorder);
  // One step for the outcome and one for the recorder's object to go, as after a success.
  host.Step(2);
  EXPECT_EQ(Asked().soundSamples, 0u);
  EXPECT_EQ(Lines()[0], "start 720x1280 30fps 5909760bit/s key 3s sound off");
  EXPECT_TRUE(Lines().back().starts_with("error ")) << Lines().back();
  EXPECT_TRUE(completed.empty());
  EXPECT_EQ(host.world().scene()->Find("Mp4Recorder", true), nullptr);
}

// With no Stop, unloading the scene is what ends the recorder: the backend never hears a finish,
// and not even the folder appears.
TEST_F(Mp4RecorderTest, EndingTheSceneFirstAbandonsTheRecording) {
  Start();
  host.Step(3);
  host.world().UnloadScene();
  EXPECT_FALSE(Asked().finished);
  EXPECT_FALSE(std::filesystem::exists(host.storage() / "Recordings"));
  EXPECT_TRUE(completed.empty());
}

}  // namespace
}  // namespace orvella::testing
