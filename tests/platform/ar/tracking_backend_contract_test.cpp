// What every tracking backend must do for the engine, run on each backend.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/ar/simulated_tracking.h"
#include "platform/ar/tracking_engine.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

using MakeBackend = std::unique_ptr<TrackingBackend> (*)();

// Every event it hears, and whether each came on the thread that made it.
struct EventLog : TrackingEvents {
  std::vector<std::string> heard;
  std::thread::id mainThread = std::this_thread::get_id();
  bool allOnMainThread = true;

  void Note(std::string what) {
    allOnMainThread = allOnMainThread && std::this_thread::get_id() == mainThread;
    heard.push_back(std::move(what));
  }
  void OnRecognitionReady(bool withFinder) override { Note(withFinder ? "ready with finder" : "ready"); }
  void OnRecognitionFailed(InitError error) override { Note("failed " + std::string(CodeName(error))); }
  bool OnSearchResult(const SearchResult& result) override {
    Note("result " + result.targetName);
    return true;
  }
  void OnUpdateError(UpdateError error) override { Note("update " + std::string(CodeName(error))); }
  bool OnTrackingState(const std::string& name, TrackingState) override {
    Note("state " + name);
    return true;
  }
  bool OnTargetPose(const std::string& name, const TargetPose&) override {
    Note("pose " + name);
    return true;
  }
};

class TrackingBackendContract : public ::testing::TestWithParam<MakeBackend> {
 protected:
  std::unique_ptr<TrackingBackend> backend = GetParam()();
  EventLog events;

  // Steps frames of a world until the backend has answered the start; a
  // backend may answer at once or in a later frame.
  void AwaitAnswer(testing::TestHost& host) {
    for (int frame = 0; frame < 300 && events.heard.empty(); ++frame) host.Step();
  }
};

TEST_P(TrackingBackendContract, AStartIsAnsweredOnceOnTheMainThread) {
  testing::TestHost host;
  backend->Connect(&events);
  backend->StartRecognition();
  AwaitAnswer(host);
  ASSERT_EQ(events.heard.size(), 1u);
  EXPECT_TRUE(events.heard[0].rfind("ready", 0) == 0 || events.heard[0].rfind("failed ", 0) == 0) << events.heard[0];
  EXPECT_TRUE(events.allOnMainThread);
  host.Step(3);
  EXPECT_EQ(events.heard.size(), 1u) << "one answer per start";
  backend->StopRecognition();
  backend->Connect(nullptr);
}

TEST_P(TrackingBackendContract, NothingReachesAnEngineThatHasGone) {
  testing::TestHost host;
  backend->Connect(&events);
  backend->Connect(nullptr);
  backend->StartRecognition();
  backend->SetSearching(true);
  host.Step(3);
  EXPECT_TRUE(events.heard.empty());

  // The engine disconnects itself when it ends, even with recognition on.
  {
    TrackingEngine engine{host.world(), *backend};
    engine.StartRecognition();
  }
  backend->StartRecognition();
  host.Step(3);
  EXPECT_TRUE(events.heard.empty());
}

TEST_P(TrackingBackendContract, TorchAndFocusSwitchWithoutEvents) {
  backend->Connect(&events);
  if (backend->hasTorch()) {
    backend->SetTorch(true);
    backend->SetTorch(false);
  }
  backend->SetFocusMode(FocusMode::ContinuousAuto);
  backend->SetFocusMode(FocusMode::Normal);
  EXPECT_TRUE(events.heard.empty());
  backend->Connect(nullptr);
}

std::unique_ptr<TrackingBackend> MakeSimulatedTracking() { return std::make_unique<SimulatedTracking>(); }

INSTANTIATE_TEST_SUITE_P(Simulated, TrackingBackendContract, ::testing::Values(&MakeSimulatedTracking));

// The simulated camera's own part: what it sees reaches the engine in order,
// and its settings shape the answer to a start.
TEST(SimulatedTracking, PlaysTheCameraForTheConnectedEngineOnly) {
  SimulatedTracking camera;
  EventLog events;
  EXPECT_FALSE(camera.SeeSearchResult({"poster", "id", std::nullopt})) << "no engine yet";
  camera.Connect(&events);
  camera.readyWithTargetFinder = false;
  camera.StartRecognition();
  camera.initError = InitError::ServiceNotAvailable;
  camera.StartRecognition();
  EXPECT_FALSE(camera.recognitionRunning());
  EXPECT_TRUE(camera.SeeSearchResult({"poster", "id", std::nullopt}));
  camera.HappenUpdateError(UpdateError::RequestTimeout);
  EXPECT_TRUE(camera.SeeTrackingState("poster", TrackingState::Tracked));
  EXPECT_EQ(events.heard, (std::vector<std::string>{"ready", "failed INIT_ERROR_SERVICE_NOT_AVAILABLE", "result poster",
                                                    "update UPDATE_ERROR_REQUEST_TIMEOUT", "state poster"}));
}

}  // namespace
}  // namespace orvella
