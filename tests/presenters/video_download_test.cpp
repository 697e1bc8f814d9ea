// The video presenter's download of a missing video, against the content
// server in-process: the question with the target's picture, the archive
// fetched and unpacked into the media folder, and the hints that follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ar/cloud_recognition.h"
#include "platform/ar/image_target.h"
#include "platform/ar/tracking_engine.h"
#include "platform/media/surface.h"
#include "platform/media/video_player.h"
#include "platform/ui/button.h"
#include "platform/ui/image_slot.h"
#include "platform/ui/label.h"
#include "presenters/video/cloud_reco_trackable_event_handler.h"
#include "recognition/cloud_reco_event_handler.h"
#include "recognition/modal_panel.h"
#include "recognition/modal_panel_scene.h"
#include "tests/support/content_server_host.h"

namespace orvella {
namespace {

namespace fs = std::filesystem;

std::string FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Every file under `folder`, relative to it, but the preferences.
std::vector<std::string> StoredFiles(const fs::path& folder) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (!entry.is_directory() && entry.path().filename() != "preferences.json")
      files.push_back(fs::relative(entry.path(), folder).string());
  std::sort(files.begin(), files.end());
  return files;
}

// What a record names on the server.
struct Content {
  std::string zip;      // the archive's address as the metadata writes it
  std::string picture;  // the target picture's address; empty asks nothing
  std::string video = "/media/poster/poster.mp4";
  bool portrait = false;
};

class VideoDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world().SetService<TrackingEngine>(&engine);
    env.Serve("/media/poster/poster.png", FileBytes(fs::path(ORVELLA_SOURCE_DIR) / "demo/content/media/targets/poster/poster.png"));
    env.ServeZip("/media/poster/poster.zip", {{"poster.mp4", "frames"}, {"poster.mp4.len", "8"}});
    world().RegisterScene("Main", [this](Scene& scene) { Build(scene); });
    world().LoadSceneNow("Main");
    host().Step();
  }

  World& world() { return env.world(); }
  testing::TestHost& host() { return env.host(); }
  fs::path Media() const { return env.storage() / "Quiv1" / "Orvella"; }

  // The image recognised with a "2D" record, then seen by the camera. A
  // cleared target keeps its last state, so a sighting after a loss that
  // cleared it reports another "found" state.
  void Sight(const std::string& name, const Content& content, TrackingState state = TrackingState::Tracked) {
    std::string children = "<urlVideoFileName>" + env.Url(content.video) + "</urlVideoFileName>";
    children += "<urlZipFileName>" + content.zip + "</urlZipFileName>";
    if (!content.picture.empty()) children += "<urlImageMarkerFileName>" + content.picture + "</urlImageMarkerFileName>";
    if (content.portrait) children += "<enableVerticalMarker>true</enableVerticalMarker>";
    // The database keeps a byte-order mark ahead of the XML.
    const std::string metadata = "\xEF\xBB\xBF<cloudMarker><markers><marker id=\"2D\">" + children + "</marker></markers></cloudMarker>";
    ASSERT_TRUE(engine.ReportSearchResult({name, "uid-" + name, metadata}));
    Track(name, state);
  }
  void Track(const std::string& name, TrackingState state) {
    ASSERT_TRUE(engine.ReportTrackingState(name, state));
    host().Step();
  }
  void Settle() { ASSERT_TRUE(env.Settle()); }
  void Answer(bool yes) {
    Button* button = yes ? panel->Button2 : panel->Button3;
    ASSERT_EQ(button->label()->text(), yes ? "YES" : "NO");
    ASSERT_TRUE(button->Click());
  }

  bool QuestionShown() const { return panel->ModalPanelObject->activeFlag(); }
  bool Shown(const SceneObject* object) const { return object->activeInTree(); }
  bool Shown(const Component* slot) const { return Shown(&slot->sceneObject()); }
  // The addresses fetched (statistics are posted, content is got).
  std::vector<std::string> Fetched() {
    std::vector<std::string> urls;
    for (const std::string& line : env.Requests())
      if (line.rfind("GET ", 0) == 0) urls.push_back(line.substr(4, line.find(" -> ") - 4));
    return urls;
  }
  std::vector<std::string> DownloadsStarted() {
    constexpr std::string_view kStart = "DOWNLOAD Contenuti : ";
    std::vector<std::string> urls;
    for (const std::string& line : world().log().Lines())
      if (line.rfind(kStart, 0) == 0) urls.push_back(line.substr(kStart.size()));
    return urls;
  }
  std::vector<std::string> Answers() {
    std::vector<std::string> answers;
    for (const auto& report : env.server().StoredReports())
      if (report.request == "previewMarker") answers.push_back(report.body);
    return answers;
  }

  testing::ContentServerHost env;
  TrackingEngine engine{env.world()};
  CloudRecoTrackableEventHandler* video = nullptr;
  ModalPanel* panel = nullptr;

 private:
  void Build(Scene& s) {
    SceneObject& recognition = s.CreateObject("CloudRecognition");
    recognition.Add<CloudRecognition>();
    auto& controller = recognition.Add<CloudRecoEventHandler>();

    SceneObject& templ = s.CreateObject("targetTemplate2D");
    controller.targetTemplate2D = &templ.Add<ImageTarget>();
    video = &templ.Add<CloudRecoTrackableEventHandler>();
    video->m_srcVideo = &s.CreateObject("Player", &templ).Add<VideoPlayer>();
    video->m_Video = &s.CreateObject("Video", &templ).Add<Surface>();
    SceneObject& canvas = s.CreateObject("Canvas");
    video->myPanelMenuUp = &s.CreateObject("PanelMenuUp", &canvas);
    video->myPanelVideo = &s.CreateObject("PanelVideo", &canvas);
    video->myPanelVideoFollow = &s.CreateObject("PanelVideoFollow", &canvas);
    video->myHomeButton = &s.CreateObject("HomeButton", &canvas);
    video->myFocusMarkerObject = &s.CreateObject("FocusMarker", &canvas);
    video->downloadAnimation = &s.CreateObject("downloadAnimation", &canvas);
    video->downloadFinished = &s.CreateObject("downloadFinished", &canvas);
    video->downloadRefocus = &s.CreateObject("downloadRefocus", &canvas);
    video->downloadRefocusImageMarker = &s.CreateObject("downloadRefocusImageMarker", &canvas);
    video->downloadRefocusImageMarkerSprite =
        &s.CreateObject("Landscape", video->downloadRefocusImageMarker).Add<ImageSlot>();
    video->downloadRefocusImageMarkerVerticalSprite =
        &s.CreateObject("Portrait", video->downloadRefocusImageMarker).Add<ImageSlot>();
    video->modalPanelObject = &s.CreateObject("QuestionLandscape", &canvas);
    video->modalPanelIconObject = &s.CreateObject("QuestionLandscapeIcon", &canvas);
    video->modalPanelVerticalObject = &s.CreateObject("QuestionPortrait", &canvas);
    video->modalPanelIconVerticalObject = &s.CreateObject("QuestionPortraitIcon", &canvas);
    panel = &AddModalPanel(s, &canvas);
  }
};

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

  // Framed again: the video now in the media folder plays, nothing is fetched.
  const std::size_t fetched = Fetched().size();
  Track("poster", TrackingState::Tracked);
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
    // No lets the image go; a failed download would try again at once
    // were the image still in view.
    if (c.yes) Track("poster", TrackingState::NoPose);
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

  // The loss cleared the tracked targets; recognition finds the image again.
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

}  // namespace
}  // namespace orvella
