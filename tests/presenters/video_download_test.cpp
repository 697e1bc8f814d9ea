// The video presenter's download of a missing video, against the content
// server in-process: the question with the target's picture, the archive
// fetched and unpacked into the media folder, and the hints that follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/presenters/video_download_scene.h"

namespace orvella {
namespace {

namespace fs = std::filesystem;

// Every file under `folder`, relative to it, but the preferences.
std::vector<std::string> StoredFiles(const fs::path& folder) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (!entry.is_directory() && entry.path().filename() != "preferences.json")
      files.push_back(fs::relative(entry.path(), folder).string());
  std::sort(files.begin(), files.end());
  return files;
}

class VideoDownloadTest : public VideoDownloadScene {};

TEST_F(VideoDownloadTest, YesFetchesTheArchiveOverHttpsAndUnpacksItBesideNoArchive) {
  struct Case {
    const char* what;
    std::string zip;
  };
  const std::string https = env.Url("/media/poster/poster.zip");
  const Case cases[] = {
      {"blanks and http", "  http" + https.substr(5) + " \n"},
      {"https as it is", https},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();  // a fresh scene; the media folder of the case before goes
    fs::remove_all(Media());
    const std::size_t fetchedBefore = Fetched().size();
    Sight("poster", {c.zip, env.Url("/media/poster/poster.png")});
    Settle();
    ASSERT_TRUE(QuestionShown());
    EXPECT_EQ(panel->Title->text(), "You framed this image.");
    EXPECT_EQ(panel->Question->text(), "You framed this image.");
    EXPECT_EQ(panel->Question1->text(), "Do you confirm the download?");
    ASSERT_NE(panel->IconImage->sprite(), nullptr);
    EXPECT_EQ(panel->IconImage->sprite()->pivot, (Vec2{0.5f, 0.5f}));

    Answer(true);
    EXPECT_FALSE(QuestionShown());
    EXPECT_TRUE(video->Downloading());
    EXPECT_TRUE(Shown(video->downloadAnimation));
    Settle();
    EXPECT_FALSE(video->Downloading());
    EXPECT_TRUE(world().log().Contains("DOWNLOAD Contenuti : " + https));
    EXPECT_TRUE(world().log().Contains("ZIPs CANCELLATO"));
    const std::vector<std::string> fetched = Fetched();
    EXPECT_EQ(std::vector<std::string>(fetched.begin() + static_cast<std::ptrdiff_t>(fetchedBefore), fetched.end()),
              (std::vector<std::string>{env.Url("/media/poster/poster.png"), https}));
    EXPECT_EQ(StoredFiles(env.storage()),
              (std::vector<std::string>{"Quiv1/Orvella/poster.mp4", "Quiv1/Orvella/poster.mp4.len"}));
    EXPECT_EQ(video->download().PathFilenameOnDevice, "file://" + (Media() / "poster.zip").string());
    EXPECT_TRUE(Shown(video->downloadFinished));
    EXPECT_FALSE(Shown(video->downloadAnimation));
  }
  const std::vector<std::string> answers = Answers();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_NE(answers[0].find(R"("IdMarker":"uid-poster", "PreviewSi":"1")"), std::string::npos) << answers[0];
}

TEST_F(VideoDownloadTest, AfterThreeSecondsTheHintShowsThePictureAndThePresenterListensAgain) {
  Sight("poster", {env.Url("/media/poster/poster.zip"), env.Url("/media/poster/poster.png")});
  Settle();
  const auto picture = panel->IconImage->sprite();
  Answer(true);
  Settle();
  // Deaf while it downloaded: the loss is not heard until the hint shows.
  Track("poster", TrackingState::NoPose);
  host().Advance(2.9);
  EXPECT_TRUE(Shown(video->downloadFinished));
  EXPECT_FALSE(Shown(video->downloadRefocusImageMarker));
  host().Advance(0.2);
  EXPECT_FALSE(Shown(video->downloadFinished));
  EXPECT_TRUE(Shown(video->downloadRefocusImageMarker));
  EXPECT_EQ(video->downloadRefocusImageMarkerSprite->sprite(), picture);
  EXPECT_FALSE(video->download().isDownloadImageMarker);

  // Listening again, the presenter finds the image gone and recognition
  // searches again. Framed again: the video now in the media folder plays,
  // nothing is fetched.
  EXPECT_TRUE(engine.targetFinder().searching());
  const std::size_t fetched = Fetched().size();
  Sight("poster", {env.Url("/media/poster/poster.zip"), env.Url("/media/poster/poster.png")});
  host().Step(2);
  EXPECT_EQ(video->m_srcVideo->url(), (Media() / "poster.mp4").string());
  EXPECT_TRUE(video->m_srcVideo->isPlaying());
  EXPECT_FALSE(Shown(video->downloadRefocusImageMarker));
  EXPECT_EQ(Fetched().size(), fetched);
}

// A portrait target's question and hint, then a landscape one's: each shows
// the picture in its own orientation's layout and slot only, none of what
// the one before showed.
TEST_F(VideoDownloadTest, QuestionAndHintShowOnlyTheLayoutOfTheirTargetsOrientation) {
  env.ServeZip("/media/flyer/flyer.zip", {{"flyer.mp4", "frames"}});
  struct Case {
    const char* name;
    Content content;
  };
  const std::string picture = env.Url("/media/poster/poster.png");
  const Case cases[] = {
      {"flyer", {env.Url("/media/flyer/flyer.zip"), picture, "/media/flyer/flyer.mp4", true}},
      {"poster", {env.Url("/media/poster/poster.zip"), picture}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool portrait = c.content.portrait;
    engine.targetFinder().StartSearching();
    Sight(c.name, c.content);
    Settle();
    ASSERT_TRUE(QuestionShown());
    EXPECT_EQ(Shown(video->modalPanelObject), !portrait);
    EXPECT_EQ(Shown(video->modalPanelIconObject), !portrait);
    EXPECT_EQ(Shown(video->modalPanelVerticalObject), portrait);
    EXPECT_EQ(Shown(video->modalPanelIconVerticalObject), portrait);
    ImageSlot* asked = portrait ? panel->IconImageVertical : panel->IconImage;
    EXPECT_TRUE(Shown(asked));
    EXPECT_FALSE(Shown(portrait ? panel->IconImage : panel->IconImageVertical));
    const auto sprite = asked->sprite();
    ASSERT_NE(sprite, nullptr);

    Answer(true);
    Settle();
    Track(c.name, TrackingState::NoPose);  // so the hint stays up
    host().Advance(3.1);
    ASSERT_TRUE(Shown(video->downloadRefocusImageMarker));
    ImageSlot* hint = portrait ? video->downloadRefocusImageMarkerVerticalSprite : video->downloadRefocusImageMarkerSprite;
    EXPECT_TRUE(Shown(hint));
    EXPECT_EQ(hint->sprite(), sprite);
    EXPECT_FALSE(Shown(portrait ? video->downloadRefocusImageMarkerSprite
                                : video->downloadRefocusImageMarkerVerticalSprite));
  }
}

// A question that led to no video leaves its picture out of the hint after
// the next download, which asked nothing.
TEST_F(VideoDownloadTest, TheHintOfADownloadWithoutQuestionNeverShowsAnEarlierTargetsPicture) {
  env.ServeZip("/media/shop/shop.zip", {{"shop.mp4", "frames"}});
  struct Case {
    const char* what;
    bool yes;
    std::string zip;
  };
  const Case cases[] = {
      {"answered no", false, "/media/poster/poster.zip"},
      {"download failed", true, "/media/poster/none.zip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    fs::remove_all(Media());
    Sight("poster", {env.Url(c.zip), env.Url("/media/poster/poster.png")});
    Settle();
    ASSERT_TRUE(QuestionShown());
    Answer(c.yes);
    // Either way the image in view has had its sighting until it leaves.
    Track("poster", TrackingState::NoPose);
    Settle();
    ASSERT_FALSE(fs::exists(Media() / "poster.mp4"));

    engine.targetFinder().StartSearching();
    Sight("shop", {env.Url("/media/shop/shop.zip"), "", "/media/shop/shop.mp4"});
    Settle();
    Track("shop", TrackingState::NoPose);  // so the hint stays up
    ASSERT_TRUE(fs::exists(Media() / "shop.mp4"));
    host().Advance(3.1);
    EXPECT_TRUE(Shown(video->downloadRefocus));
    EXPECT_FALSE(Shown(video->downloadRefocusImageMarker));
  }
}

TEST_F(VideoDownloadTest, APresentVideoPlaysWithoutQuestionOrRequest) {
  fs::create_directories(Media());
  std::ofstream(Media() / "poster.mp4") << "frames";
  Sight("poster", {env.Url("/media/poster/poster.zip"), env.Url("/media/poster/poster.png")});
  host().Step();
  Settle();
  EXPECT_FALSE(QuestionShown());
  EXPECT_EQ(Fetched(), std::vector<std::string>{});
  EXPECT_EQ(video->m_srcVideo->url(), (Media() / "poster.mp4").string());
  EXPECT_TRUE(video->m_srcVideo->isPlaying());
}

TEST_F(VideoDownloadTest, WithoutAPictureAddressTheDownloadStartsWithoutAsking) {
  Sight("poster", {env.Url("/media/poster/poster.zip"), ""});
  EXPECT_TRUE(video->Downloading());
  Settle();
  Track("poster", TrackingState::NoPose);  // so the hint is not taken down at once
  EXPECT_FALSE(QuestionShown());
  EXPECT_EQ(Fetched(), std::vector<std::string>{env.Url("/media/poster/poster.zip")});
  EXPECT_TRUE(fs::exists(Media() / "poster.mp4"));
  host().Advance(3.1);
  EXPECT_TRUE(Shown(video->downloadRefocus));
  EXPECT_FALSE(Shown(video->downloadRefocusImageMarker));
  EXPECT_EQ(Answers(), std::vector<std::string>{});
}

TEST_F(VideoDownloadTest, NoClosesTheQuestionReportsItAndTheNextSightingAsksAgain) {
  const std::string picture = env.Url("/media/poster/poster.png");
  Sight("poster", {env.Url("/media/poster/poster.zip"), picture});
  Settle();
  Answer(false);
  EXPECT_FALSE(QuestionShown());
  EXPECT_FALSE(video->Downloading());
  Settle();
  const std::vector<std::string> answers = Answers();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_NE(answers[0].find(R"("PreviewNo":"1")"), std::string::npos) << answers[0];

  // The image in view has had its sighting; once it has left, recognition
  // finds it again and that sighting asks.
  Track("poster", TrackingState::NoPose);
  Sight("poster", {env.Url("/media/poster/poster.zip"), picture}, TrackingState::Detected);
  Settle();
  EXPECT_TRUE(QuestionShown());
  EXPECT_EQ(Fetched(), (std::vector<std::string>{picture, picture}));
  EXPECT_FALSE(fs::exists(Media()));
}

TEST_F(VideoDownloadTest, APictureThatCannotBeFetchedAsksNothingAndTheNextSightingStartsOver) {
  const std::string picture = env.Url("/media/poster/missing.png");
  Sight("poster", {env.Url("/media/poster/poster.zip"), picture});
  Settle();
  EXPECT_FALSE(QuestionShown());
  EXPECT_TRUE(world().log().Contains("404"));
  EXPECT_FALSE(video->download().isDownloadImageMarker);

  Track("poster", TrackingState::NoPose);
  engine.targetFinder().StartSearching();
  Sight("poster", {env.Url("/media/poster/poster.zip"), picture});
  Settle();
  EXPECT_EQ(Fetched(), (std::vector<std::string>{picture, picture}));
  EXPECT_FALSE(fs::exists(Media()));
}

TEST_F(VideoDownloadTest, AFailedDownloadLeavesNoVideoWritesNothingOutsideAndListensAgain) {
  struct Case {
    const char* what;
    std::vector<ZipEntryToWrite> entries;
    std::string address = "/media/poster/bad.zip";
    const char* logged = "ex.Message: ";
  };
  const Case cases[] = {
      {"entry in a sub-folder", {{"clips/", "", ZipEntryToWrite::Kind::kFolder}, {"clips/poster.mp4", "frames"}}},
      {"entry reaching up", {{"../poster.mp4", "frames"}}},
      {"absolute entry", {{"/tmp/poster.mp4", "frames"}}},
      {"address naming no file", {{"poster.mp4", "frames"}}, "/media/poster/bad.zip?as=/.."},
      {"missing archive", {}, "/media/poster/none.zip", "404"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    fs::remove_all(Media());
    if (!c.entries.empty()) env.ServeZip("/media/poster/bad.zip", c.entries);
    const std::size_t logLines = world().log().Lines().size();
    Sight("poster", {env.Url(c.address), ""});
    Track("poster", TrackingState::NoPose);  // unheard while it downloads
    Settle();
    const std::vector<std::string> lines(world().log().Lines().begin() + static_cast<std::ptrdiff_t>(logLines),
                                         world().log().Lines().end());
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.find(c.logged) != std::string::npos; }));
    EXPECT_FALSE(fs::exists(Media() / "poster.mp4"));
    EXPECT_FALSE(fs::exists(env.storage() / "Quiv1" / "poster.mp4"));
    EXPECT_FALSE(fs::exists("/tmp/poster.mp4"));
    EXPECT_FALSE(Shown(video->downloadFinished));
    EXPECT_FALSE(Shown(video->downloadAnimation));
    // Listening again: the next sighting tries again.
    EXPECT_FALSE(video->Downloading());
    engine.targetFinder().StartSearching();
    Sight("poster", {env.Url(c.address), ""});
    EXPECT_TRUE(video->Downloading());
  }
}

TEST_F(VideoDownloadTest, ASceneEndingDuringADownloadLeavesTheNextVisitFreeToDownload) {
  Sight("poster", {env.Url("/media/poster/poster.zip"), ""});
  ASSERT_TRUE(video->Downloading());
  SetUp();  // the camera scene again, before the archive arrived
  EXPECT_FALSE(video->Downloading());
  Sight("poster", {env.Url("/media/poster/poster.zip"), ""});
  Settle();
  EXPECT_TRUE(fs::exists(Media() / "poster.mp4"));
}

TEST_F(VideoDownloadTest, ASecondTargetFramedDuringADownloadWaitsForItsEnd) {
  env.ServeZip("/media/shop/shop.zip", {{"shop.mp4", "frames"}});
  Sight("poster", {env.Url("/media/poster/poster.zip"), ""});
  ASSERT_TRUE(video->Downloading());
  engine.targetFinder().StartSearching();  // whatever turns recognition back on
  Sight("shop", {env.Url("/media/shop/shop.zip"), "", "/media/shop/shop.mp4"}, TrackingState::Detected);
  EXPECT_EQ(DownloadsStarted(), std::vector<std::string>{env.Url("/media/poster/poster.zip")});

  Settle();  // the poster's archive arrives
  EXPECT_TRUE(fs::exists(Media() / "poster.mp4"));
  EXPECT_FALSE(video->Downloading());
  host().Advance(3.1);  // the hint, then the presenter hears the shop framed
  EXPECT_EQ(DownloadsStarted(),
            (std::vector<std::string>{env.Url("/media/poster/poster.zip"), env.Url("/media/shop/shop.zip")}));
  Settle();
  EXPECT_TRUE(fs::exists(Media() / "shop.mp4"));
}

// Listening again after a failed download would restart the search for an
// image that went meanwhile; a page of the target opened during the
// download (one whose button leaves the download running) keeps it off
// until the page closes.
TEST_F(VideoDownloadTest, ADownloadFailingBehindAnOpenPageLeavesRecognitionToThePage) {
  env.Serve("/guide.pdf", "%PDF");
  Sight("poster", {env.Url("/media/poster/none.zip"), "", "/media/poster/poster.mp4", false,
                   "<pdf>" + env.Url("/guide.pdf") + "</pdf>"});
  ASSERT_TRUE(video->Downloading());
  menu->OnPDFButtonClicked(nullptr);
  ASSERT_TRUE(video->isBrowserStillOpened);
  ASSERT_TRUE(video->Downloading());
  Track("poster", TrackingState::NoPose);  // unheard: the presenter is not listening
  Settle();
  ASSERT_FALSE(video->Downloading());
  EXPECT_FALSE(engine.targetFinder().searching());

  host().pages().RequestClose(*menu->webView);
  host().Step();
  EXPECT_TRUE(engine.targetFinder().searching());
}

}  // namespace
}  // namespace orvella
