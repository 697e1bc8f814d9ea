// A camera sequence through the OpenCV tracking backend against the real
// content server with a target index: the poster is recognised by the
// server, followed, lost when it leaves and found again from its reference
// picture when it returns.
#include <gtest/gtest.h>

#include <fstream>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <sstream>

#include "platform/ar/opencv/opencv_tracking.h"
#include "platform/engine/temp_folder.h"
#include "platform/net/http_client.h"
#include "platform/render/camera_feed.h"
#include "server/lib/certificate.h"
#include "server/lib/content_server.h"
#include "tests/support/http_settle.h"
#include "tests/support/test_host.h"
#include "tools/dataset/made_picture.h"
#include "tools/dataset/warped_frame.h"
#include "tools/pack/target_commands.h"

namespace orvella {
namespace {

constexpr const char* kRecoKey = "7c1d2e3f-4a5b-4c6d-8e9f-0a1b2c3d4e5f";
const cv::Size kFrame(640, 480);

// The generated frames, one per app frame.
class SequenceFeed final : public CameraFeed {
 public:
  // Keeps a reference to the world, whose frame count picks the picture, so the world must outlive
  // the feed. All frames are converted up front and shared from then on.
  SequenceFeed(const std::vector<dataset::Frame>& frames, const World& world) : world_(world) {
    for (const dataset::Frame& f : frames) {
      cv::Mat rgba;
      cv::cvtColor(f.image, rgba, cv::COLOR_BGR2RGBA);
      // Copies width * height * 4 bytes in one run, 1,228,800 for a 640 x 480 frame. That works
      // because cvtColor allocates rgba afresh, without gaps between its rows.
      pictures_.push_back(std::make_shared<const Picture>(
          Picture{rgba.cols, rgba.rows, std::vector<std::uint8_t>(rgba.data, rgba.data + rgba.total() * 4)}));
    }
  }
  std::shared_ptr<const Picture> Image() override {
    // The world's frame count is the index, and past the end the last picture repeats. There must
    // be at least one picture, since size() - 1 is unsigned.
    const auto i = static_cast<size_t>(world_.time().frameCount);
    return pictures_[std::min(i, pictures_.size() - 1)];
  }
  std::shared_ptr<const Picture> TargetPicture(const std::string&) override { return nullptr; }

 private:
  const World& world_;
  std::vector<std::shared_ptr<const Picture>> pictures_;
};

// Stands in for the app: stops the search once the image is found, as the
// presenters do, so finding it again is the tracker's own work.
struct Heard final : TrackingEvents {
  // Not owned. Run sets it before connecting, because OnTrackingState calls through it as soon as
  // an image is found.
  TrackingBackend* backend = nullptr;
  std::vector<std::string> events;  // results and state changes, with their frame
  // Empty until the first state arrives, so that one counts as a change whatever it is.
  std::optional<TrackingState> last;
  std::optional<TargetPose> pose;
  void OnRecognitionReady(bool) override {}
  void OnRecognitionFailed(InitError) override { events.push_back("failed"); }
  bool OnSearchResult(const SearchResult& r) override {
    events.push_back("result " + r.targetName + " " + r.uniqueTargetId + " " + r.metadata.value_or("(none)"));
    return true;
  }
  void OnUpdateError(UpdateError e) override { events.push_back("update " + std::string(CodeName(e))); }
  bool OnTrackingState(const std::string& name, TrackingState state) override {
    // Repeats are dropped: states 2, 3, 3, 3, 0 are written as 2, 3, 0, which keeps the expected
    // list independent of how many frames a state lasts.
    if (state != last) events.push_back(name + " " + std::to_string(static_cast<int>(state)));
    last = state;
    if (IsFound(state)) backend->SetSearching(false);
    return true;
  }
  bool OnTargetPose(const std::string&, const TargetPose& p) override {
    pose = p;
    return true;
  }
};

// Holds a real content server with one target and the client that talks to it. Members are built
// in declaration order, which matters here: the certificate is written into certificates_, and
// http_ comes after host_, so it is destroyed before the world whose journal and device it was
// given.
class RecognisedPictureTracking : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { cv::setNumThreads(1); }

  RecognisedPictureTracking() {
    // The folder has to exist first, as neither imwrite nor ofstream creates directories.
    const auto folder = content_.path() / "targets" / "poster";
    std::filesystem::create_directories(folder);
    cv::imwrite((folder / "image.png").string(), poster_);
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete before the build command reads them.
    std::ofstream(folder / "metadata.xml") << "<cloudMarker/>";
    std::ofstream(folder / "target.toml") << "id = \"p-1\"\nwidth = 0.3\n";
    std::ostringstream out, err;
    // Builds the targets before the server starts on the same folder. This is an EXPECT because an
    // ASSERT returns from its function and cannot be used in a constructor.
    EXPECT_EQ(RunTargetsCommand({"build", content_.path().string()}, out, err), 0) << err.str();
    server_ = std::make_unique<server::ContentServer>(Options());
    server_->Start();
    HttpSettings settings;
    // The server's certificate is self-signed, so the client has to be given that very file as its
    // authority to accept the connection.
    settings.caFile = certificate_.caFile.string();
    http_ = std::make_unique<HttpClient>(settings, host_.world().journal(), host_.world().device());
    // Finished replies are handed over in the Events phase of a step, so a reply that came in
    // after one frame reaches the backend during the next.
    host_.world().AddFrameHook(FramePhase::Events, [this] { http_->DeliverCompleted(); });
  }

  server::ContentServerOptions Options() {
    server::ContentServerOptions options;
    options.contentDir = content_.path();
    options.certFile = certificate_.certFile;
    options.keyFile = certificate_.keyFile;
    options.recoKey = kRecoKey;
    return options;
  }

  // Frames of 1/30 s through the backend, each one's replies in before the next.
  void Run(OpenCvTracking& tracking, size_t frames) {
    // The backend gets its world and client first, then its listener, and only then is recognition
    // started and searching switched on.
    tracking.Attach(host_.world(), *http_);
    heard.backend = &tracking;
    tracking.Connect(&heard);
    tracking.StartRecognition();
    tracking.SetSearching(true);
    for (size_t i = 0; i < frames; ++i) {
      host_.Step();
      testing::Settled(*http_);
    }
    // The backend is a local of the test while heard lives on in the fixture, so the two are
    // parted before either goes or another run begins.
    tracking.Connect(nullptr);
  }

  cv::Mat poster_ = dataset::MadePicture({400, 300}, 21);
  cv::Mat background_ = dataset::MadePicture(kFrame, 55);
  TempFolder content_;
  TempFolder certificates_;
  server::CertificateFiles certificate_ = server::MakeSelfSignedCertificate(certificates_.path());
  std::unique_ptr<server::ContentServer> server_;
  testing::TestHost host_;
  std::unique_ptr<HttpClient> http_;
  Heard heard;
};

TEST_F(RecognisedPictureTracking, TheServerFindsThePosterAndTheTrackerFollowsLosesAndFindsItAgain) {
  // 0.3 s of background, the poster for 1 s, gone for 0.5 s, back for 0.5 s.
  std::vector<std::optional<dataset::View>> views(9, std::nullopt);
  // The views add up to 9 + 30 + 15 + 15 = 69 frames, or 2.3 s at 30 a second.
  const auto held = dataset::Path({0.7, -5, 15, 0, {-30, 0}}, {0.75, 5, 20, 30, {30, 10}}, 30);
  views.insert(views.end(), held.begin(), held.end());
  views.insert(views.end(), 15, std::nullopt);
  const auto back = dataset::Path({0.6, 10, 10, 90, {0, 0}}, {0.6, 10, 10, 90, {5, 0}}, 15);
  views.insert(views.end(), back.begin(), back.end());
  const std::vector<dataset::Frame> frames = dataset::Sequence(poster_, background_, kFrame, views, {0.5, 1.5}, 9);
  SequenceFeed camera(frames, host_.world());
  OpenCvTracking tracking({server_->baseUrl() + "/reco/query", Secret(kRecoKey)}, camera);
  Run(tracking, frames.size());

  // Detected 2, tracked 3, no pose 0.
  EXPECT_EQ(heard.events, (std::vector<std::string>{"result poster p-1 <cloudMarker/>", "poster 2", "poster 3",
                                                    "poster 0", "poster 2", "poster 3"}));
  ASSERT_TRUE(heard.pose);
  // The 0.3 is the width written to target.toml, so it has travelled through the build, the
  // server's reply and the tracker.
  EXPECT_FLOAT_EQ(heard.pose->width, 0.3f);
  EXPECT_GT(heard.pose->position.z, 0) << "in front of the camera";
}

TEST_F(RecognisedPictureTracking, AFrameWithoutThePosterIsNoResultAndAWrongKeyAnUpdateError) {
  const std::vector<dataset::Frame> frames =
      dataset::Sequence(poster_, background_, kFrame, std::vector<std::optional<dataset::View>>(20, std::nullopt));
  SequenceFeed camera(frames, host_.world());
  OpenCvTracking tracking({server_->baseUrl() + "/reco/query", Secret(kRecoKey)}, camera);
  Run(tracking, frames.size());
  // The log is not emptied between the two runs, so it must be empty here for the last check to be
  // about the second backend alone.
  EXPECT_TRUE(heard.events.empty()) << ::testing::PrintToString(heard.events);

  OpenCvTracking stranger({server_->baseUrl() + "/reco/query", Secret("00000000-0000-0000-0000-000000000000")},
                          camera);
  // The world's frame count runs on from the first run, so this backend is shown the last
  // background picture over and over.
  Run(stranger, 20);
  EXPECT_EQ(heard.events, (std::vector<std::string>{"update UPDATE_ERROR_AUTHORIZATION_FAILED"}));
}

}  // namespace
}  // namespace orvella
