// The OpenCV tracking backend's queries to the real content server, stepped
// on the virtual clock with a camera that has a new frame every frame.
#include <gtest/gtest.h>

#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>

#include "platform/ar/opencv/opencv_tracking.h"
#include "platform/render/camera_feed.h"
#include "tests/support/content_server_host.h"
#include "tools/dataset/made_picture.h"

namespace orvella {
namespace {

// A camera whose every frame is new (the same poster-like picture).
class FreshFrames final : public CameraFeed {
 public:
  // The picture is made once here, and Image() hands out copies of it.
  FreshFrames() {
    const cv::Mat bgr = dataset::MadePicture({160, 120}, 5);
    cv::Mat rgba;
    cv::cvtColor(bgr, rgba, cv::COLOR_BGR2RGBA);
    frame_.width = rgba.cols;
    frame_.height = rgba.rows;
    frame_.rgba.assign(rgba.data, rgba.data + rgba.total() * 4);
  }
  // Each call returns a newly allocated Picture. The pixels are equal, so only the object itself
  // tells one frame from the next.
  std::shared_ptr<const Picture> Image() override { return std::make_shared<const Picture>(frame_); }
  std::shared_ptr<const Picture> TargetPicture(const std::string&) override { return nullptr; }

 private:
  Picture frame_;
};

struct Heard final : TrackingEvents {
  std::vector<std::string> events;
  void OnRecognitionReady(bool) override { events.push_back("ready"); }
  void OnRecognitionFailed(InitError) override { events.push_back("failed"); }
  bool OnSearchResult(const SearchResult& r) override {
    events.push_back("result " + r.targetName);
    return true;
  }
  void OnUpdateError(UpdateError e) override { events.push_back("update " + std::string(CodeName(e))); }
  bool OnTrackingState(const std::string& name, TrackingState) override {
    events.push_back("state " + name);
    return true;
  }
  bool OnTargetPose(const std::string&, const TargetPose&) override { return true; }
};

// Recognition is started for each test but searching is left off, so a test decides itself when
// queries may begin. The order of the members matters: the backend takes its address from host and
// refers to camera, so both are declared before it.
class RecognitionQueryPacing : public ::testing::Test {
 protected:
  void SetUp() override {
    cv::setNumThreads(1);
    tracking.Attach(host.world(), host.http());
    tracking.Connect(&heard);
    tracking.StartRecognition();
  }
  // heard is declared after tracking and so destroyed before it; without this the backend would be
  // left holding a listener that is gone.
  void TearDown() override { tracking.Connect(nullptr); }

  // Frames of 1/30 s, each one's replies in before the next.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) host.Settle();
  }
  // Reads the query times from the journal, not the server. Every HTTP entry that mentions the
  // path counts, so the tests rely on one such entry for each query.
  std::vector<double> QueryTimes() {
    std::vector<double> times;
    for (const auto& entry : host.world().journal().Entries())
      if (entry.channel == channel::kHttp && entry.text.find("/reco/query") != std::string::npos)
        times.push_back(entry.time);
    return times;
  }

  testing::ContentServerHost host;
  FreshFrames camera;
  OpenCvTracking tracking{{host.Url("/reco/query"), Secret("reco-key")}, camera};
  Heard heard;
};

TEST_F(RecognitionQueryPacing, WhileSearchingAFrameGoesEveryHalfSecondAndNoOftener) {
  tracking.SetSearching(true);
  Run(60);
  const std::vector<double> times = QueryTimes();
  ASSERT_EQ(times.size(), 4u) << "2 s of frames at 30 a second";
  // Half a second is 15 frames. With a query on frame 1 the others fall on 16, 31 and 46, and a
  // fifth would need frame 61.
  for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.5, 1e-6);
  EXPECT_TRUE(host.world().journal().Contains(channel::kHttp, "POST " + host.Url("/reco/query") + " ["))
      << "the frame's bytes are counted, not written out";
}

TEST_F(RecognitionQueryPacing, NoFrameGoesWhileTheFinderIsNotSearchingOrRecognitionIsOff) {
  // 20 frames last 0.67 s, longer than the half second between queries, so one would have been due
  // in each of the two runs.
  Run(20);
  tracking.SetSearching(true);
  tracking.StopRecognition();
  Run(20);
  EXPECT_TRUE(QueryTimes().empty());
}

TEST_F(RecognitionQueryPacing, AServerThatCannotAnswerIsOneUpdateErrorNotOneAQuery) {
  // This server has no recognition: every query gets a 404.
  tracking.SetSearching(true);
  Run(40);
  // At least two queries must have failed, or a single error in the log would prove nothing about
  // repeats.
  ASSERT_GE(QueryTimes().size(), 2u);
  EXPECT_EQ(heard.events, (std::vector<std::string>{"ready", "update UPDATE_ERROR_SERVICE_NOT_AVAILABLE"}));
}

}  // namespace
}  // namespace orvella
