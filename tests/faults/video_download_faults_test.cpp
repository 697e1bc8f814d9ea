// A video download that meets a fault leaves no file under its final name
// and no download flag set, and the next sighting downloads and plays.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/engine/temp_folder.h"
#include "presenters/video/cloud_reco_trackable_event_handler.h"
#include "tests/faults/app_beside_servers.h"

namespace orvella::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kArchive = "/media/poster/poster.zip";

std::string ArchiveBytes() {
  TempFolder folder;
  WriteZipArchive(folder.path() / "poster.zip", {{"poster.mp4", "frames"}, {"poster.mp4.len", "8"}});
  std::ifstream in(folder.path() / "poster.zip", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class VideoDownloadFaults : public ::testing::TestWithParam<TransferFault> {
 protected:
  void SetUp() override {
    app.world().LoadSceneNow("Main");
    app.host().Step();
    video = app.world().scene()->FindComponent<CloudRecoTrackableEventHandler>();
    ASSERT_NE(video, nullptr);
  }

  // The poster recognised with a "2D" record that asks no question, then in
  // view. The database keeps a byte-order mark ahead of the XML.
  void Sight(const std::string& archive) {
    const std::string record = "<urlVideoFileName>" + app.env().Url("/media/poster/poster.mp4") +
                               "</urlVideoFileName><urlZipFileName>" + archive + "</urlZipFileName>";
    ASSERT_TRUE(app.camera().SeeSearchResult(
        {"poster", "uid-poster", "\xEF\xBB\xBF<cloudMarker><markers><marker id=\"2D\">" + record + "</marker></markers></cloudMarker>"}));
    ASSERT_TRUE(app.camera().SeeTrackingState("poster", TrackingState::Tracked));
    app.host().Step();
  }
  void Lose() {
    ASSERT_TRUE(app.camera().SeeTrackingState("poster", TrackingState::NoPose));
    app.host().Step();
  }
  fs::path Media() { return app.env().storage() / "Quiv1" / "Orvella"; }
  CloudRecoTrackableEventHandler::DownloadState& state() { return video->download(); }

  AppBesideServers app;
  CloudRecoTrackableEventHandler* video = nullptr;
};

TEST_P(VideoDownloadFaults, LeaveNothingHalfDoneAndTheNextSightingPlays) {
  const TransferFault& f = GetParam();
  const std::string bytes = ArchiveBytes();
  const std::string archive = app.Arrange(f, kArchive, bytes);

  Sight(archive);
  ASSERT_TRUE(state().downloading);
  app.Strike(f);
  ASSERT_TRUE(app.host().RunUntil([this] { return !state().downloading; }));
  EXPECT_TRUE(app.FilesUnder(Media()).empty()) << ::testing::PrintToString(app.FilesUnder(Media()));
  EXPECT_FALSE(state().isDownload);
  EXPECT_FALSE(state().isExist);
  EXPECT_FALSE(video->downloadAnimation->activeFlag());
  EXPECT_FALSE(video->downloadFinished->activeFlag());
  EXPECT_TRUE(app.world().log().Contains("DOWNLOAD Contenuti : " + archive));

  app.Mend(f, kArchive, bytes);
  Lose();
  Sight(archive);
  // Frames run while the reply is on its way, as in the app.
  ASSERT_TRUE(app.host().RunUntil([this] { return !state().downloading; }));
  EXPECT_TRUE(state().isExist);
  EXPECT_EQ(app.FilesUnder(Media()), (std::vector<std::string>{"poster.mp4", "poster.mp4.len"}));
  app.host().Advance(4);  // the finished notice, then the image still in view plays
  EXPECT_TRUE(app.world().journal().Contains("video", "play"));
}

INSTANTIATE_TEST_SUITE_P(EachFault, VideoDownloadFaults, ::testing::ValuesIn(kTransferFaults), FaultName);

}  // namespace
}  // namespace orvella::testing
