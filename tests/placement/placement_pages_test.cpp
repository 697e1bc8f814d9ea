// The placement manager's pages: the settings it follows, the models page,
// the messages of its pages, a photo and a video with their share page,
// closing a page, page errors, and the end of the scene.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/net/bundle_cache.h"
#include "shell/capture/set_count_down.h"
#include "tests/placement/placement_scene.h"

namespace orvella {
namespace {

// The settings and the chair bundle are served before Start, because Start waits for the settings
// download to end. The chair carries a 30 second sound of its own, so a test can see it stop,
// pause and play.
class PlacementPages : public PlacementScene {
 protected:
  void SetUp() override {
    ServeSettings();
    ServeModel("chair", {.soundSeconds = 30});
    Start();
  }
  std::string Page(const std::string& name) { return env.Url("/pages/" + name); }
  // Follows the manager's current view, so it may be used only while a page exists. After a close
  // the pointer is null until the next page is opened.
  WebView& View() { return *manager->webView; }
  std::vector<std::string> Web(std::size_t mark) { return Since("web", mark); }
  std::string Id() { return View().id(); }
};

// No frame is stepped here: Start already ran the one that applies the document after its download
// ended.
TEST_F(PlacementPages, TheSettingsDocumentGivesThePageAddressesOnTheNextFrame) {
  EXPECT_TRUE(manager->isDownloadXML());
  EXPECT_EQ(manager->PlacementKeyword3DModelURL, Page("models.html"));
  EXPECT_EQ(manager->PhotoVideoURL, Page("capture.html"));
  EXPECT_EQ(manager->SharePhotoVideoURL, Page("share.html"));
  EXPECT_EQ(manager->ARPageURL, Page("ar.html"));
  EXPECT_EQ(manager->HomePageMenuURL, Page("home.html"));
  EXPECT_EQ(manager->FROMHomePageMenuURL(), Page("home.html"));
  EXPECT_EQ(manager->Android3DScaleFactor, "2");
  // The served document has no element for this setting, so the field keeps its empty text.
  EXPECT_EQ(manager->IOS3DScaleFactor, "");
  EXPECT_TRUE(std::filesystem::exists(env.storage() / "Placement/AppSettings.xml"));
}

TEST_F(PlacementPages, TheModelsButtonOpensTheModelsPageOverAQuietView) {
  Choose("chair");
  // Without this guard the later check that opening the page silences the sound would also pass
  // for a sound that never played.
  ASSERT_TRUE(modelSound->playing());
  const std::size_t mark = Mark("web");
  WebView& view = OpenModelsPage();
  EXPECT_FALSE(modelSound->playing());
  // The negated "or" demands that both kinds of input are off, not just one of them.
  EXPECT_FALSE(ui->touchInput() || ui->mouseInput());
  EXPECT_EQ(view.userAgent, "Orvella;android");
  EXPECT_EQ(view.spinnerText, "Loading...");
  EXPECT_TRUE(view.openLinksInWebView);
  EXPECT_EQ(view.referenceRect(), manager->rectMenu);
  // Comparing the whole list fixes the order, load before show, and rules out further view calls.
  EXPECT_EQ(Web(mark), (std::vector<std::string>{Id() + " load " + Page("models.html"), Id() + " show"}));
  Send("isGoPlacement=true");
  EXPECT_FALSE(view.visible());
  EXPECT_TRUE(ui->touchInput() && ui->mouseInput());
}

TEST_F(PlacementPages, ThePageAreaFollowsTheMenuRectangleOrTheWholeScreen) {
  OpenModelsPage();
  struct Case {
    const char* button;
    const char* frame;
  };
  // Only the last journal line of each message is examined, and only for the frame text inside it,
  // so the view's id in front and anything after the match may vary. The Web(mark) list must not
  // be empty, or back() would be undefined.
  for (const Case& c : {Case{"middleScreen", "menu 300"}, Case{"closeScreen", "menu -250"}, Case{"fullScreen", "full"}}) {
    const std::size_t mark = Mark("web");
    Send(std::string("idButton=") + c.button);
    EXPECT_EQ(manager->IdDimensionamentoMenu, c.button);
    ASSERT_FALSE(Web(mark).empty()) << c.button;
    EXPECT_NE(Web(mark).back().find(std::string("frame ") + c.frame), std::string::npos) << Web(mark).back();
  }
}

TEST_F(PlacementPages, AudioOnPausesTheModelsSoundAndAudioOffPlaysIt) {
  Choose("chair");
  OpenModelsPage();
  // Opening the models page silenced the sound, so it is started again by hand. The three frames
  // move its position off zero, which is what later tells a pause from a stop.
  modelSound->Play();
  host().Step(3);
  Send("idButton=audioOn");
  EXPECT_FALSE(modelSound->playing());
  EXPECT_GT(modelSound->position(), 0) << "paused, not stopped";
  Send("idButton=audioOff");
  EXPECT_TRUE(modelSound->playing());
}

TEST_F(PlacementPages, TheCameraMenuAndHomePagesOpenInTheirFrames) {
  OpenModelsPage();
  std::size_t mark = Mark("web");
  // The two messages differ in order: the camera menu sets its frame before loading, while home
  // takes the toolbar away, loads, and only then goes to the full frame. The exact lists keep both
  // orders.
  Send("idButton=goToCamera");
  EXPECT_EQ(Web(mark), (std::vector<std::string>{Id() + " frame menu 100", Id() + " load " + Page("capture.html"),
                                                  Id() + " show"}));
  mark = Mark("web");
  Send("idButton=goToHome");
  EXPECT_EQ(Web(mark), (std::vector<std::string>{Id() + " toolbar shown=false top=false",
                                                  Id() + " load " + Page("home.html"), Id() + " frame full",
                                                  Id() + " show"}));
}

TEST_F(PlacementPages, LeavingTheCameraMenuGivesTheViewBack) {
  OpenModelsPage();
  // The hidden button and the raised flag are set by hand, so the message has a state to undo and
  // the checks below can't pass by default.
  manager->menuModelsButton->SetActiveFlag(false);
  shared().isMenuCameraOn = true;
  Send("isGoARfromMenuCamera=true");
  EXPECT_FALSE(View().visible());
  EXPECT_TRUE(Shown(manager->menuModelsButton));
  EXPECT_TRUE(ui->touchInput());
  EXPECT_FALSE(shared().isMenuCameraOn);
}

TEST_F(PlacementPages, APhotoIsTakenAfterItsCountdownAndSharedAsAFile) {
  OpenModelsPage();
  Send("idButton=takePhoto");
  EXPECT_FALSE(View().visible());
  EXPECT_TRUE(Shown(manager->myLogoPhoto));
  EXPECT_TRUE(Shown(manager->myCountDown));
  EXPECT_FALSE(Shown(manager->UIMenu1) || Shown(manager->UIMenu2));

  // Ends the countdown at once instead of stepping through its seconds. The web mark is taken
  // after it and before the two frames, so the list checked below holds just the share page opened
  // by the finished photo.
  manager->myCountDown->ComponentOf<SetCountDown>()->SetCountDownNow();
  const std::size_t web = Mark("web");
  host().Step(2);
  EXPECT_FALSE(Shown(manager->myCountDown));
  EXPECT_TRUE(world().journal().Contains("audio", "shutter.wav"));
  // Must stop the test on failure, since front() on an empty list is undefined.
  ASSERT_EQ(Journal("gallery").size(), 1u);
  const std::string photo = Journal("gallery").front();
  EXPECT_EQ(manager->photoPath, photo);
  EXPECT_FALSE(Shown(manager->myLogoPhoto));
  EXPECT_TRUE(Shown(manager->UIMenu1) && Shown(manager->UIMenu2) && Shown(manager->menuModelsButton));
  EXPECT_TRUE(shared().isMenuCameraOn);
  EXPECT_EQ(Web(web), (std::vector<std::string>{Id() + " frame menu 100", Id() + " load " + Page("share.html"),
                                                 Id() + " show"}));

  // A video taken after it does not change what is shared.
  VideoNATRECController::videoPath(world()) = "/videos/later.mp4";
  // The share has to use the photo's path even though the world's video path is now filled, so the
  // expected list is that one file and nothing else.
  Send("idButton=shareMedia");
  EXPECT_EQ(Journal("share"), std::vector<std::string>{"file " + photo});
}

TEST_F(PlacementPages, AVideoRecordsAfterItsCountdownUntilTheStopButton) {
  OpenModelsPage();
  // Touches are switched off on purpose, so finding them on after the message shows that takeVideo
  // itself turned them on.
  ui->SetInput(false);
  Send("idButton=takeVideo");
  EXPECT_FALSE(View().visible());
  EXPECT_FALSE(Shown(manager->menuModelsButton));
  EXPECT_TRUE(Shown(manager->myCountDownVideo));
  EXPECT_TRUE(ui->touchInput());

  // Ends the video countdown directly; the recording then begins within the next single frame.
  manager->myCountDownVideo->ComponentOf<SetCountDownVideo>()->SetCountDownNowVideo();
  host().Step();
  EXPECT_FALSE(Shown(manager->myCountDownVideo));
  EXPECT_TRUE(Shown(manager->myVideoRECOffButton));
  EXPECT_TRUE(manager->RecordOn);
  EXPECT_TRUE(manager->videoRecording->isRecording());

  const std::size_t web = Mark("web");
  // The mark just before this click keeps earlier page calls out, so the last line proves that
  // stopping the recording brought a page back.
  Click(manager->myVideoRECOffButton);
  EXPECT_FALSE(manager->RecordOn);
  EXPECT_FALSE(manager->videoRecording->isRecording());
  EXPECT_FALSE(Shown(manager->myVideoRECOffButton));
  EXPECT_EQ(Web(web).back(), Id() + " show");
}

TEST_F(PlacementPages, ClosingThePageGivesTouchesBackAndTheNextPageANewView) {
  Choose("chair");
  WebView& first = OpenModelsPage();
  // Disabled by hand so that the later check shows the close enabling it again.
  manager->touchHandler->SetEnabled(false);
  // The id is copied before the close, because afterwards the manager no longer has this view and
  // the reference shouldn't be used. The copy also serves to show that the next page gets a
  // different view.
  const std::string id = first.id();
  const std::size_t mark = Mark("web");
  host().pages().RequestClose(first);
  host().Step();
  EXPECT_EQ(Web(mark), (std::vector<std::string>{id + " hide", id + " toolbar shown=false top=false", id + " close"}));
  EXPECT_TRUE(ui->touchInput() && ui->mouseInput());
  EXPECT_TRUE(manager->touchHandler->enabled());
  EXPECT_EQ(manager->webView, nullptr);
  EXPECT_NE(OpenModelsPage().id(), id);
}

TEST_F(PlacementPages, APageThatCannotLoadOnlyHides) {
  // For these two codes the view is hidden and the message is logged with the code behind it, so
  // -1009 gives "no page - -1009", a dash followed by the minus sign. Each round opens the page
  // again because the round before hid it.
  for (int code : {-1009, -1003}) {
    WebView& view = OpenModelsPage();
    host().pages().ReportPageError(view, code, "no page");
    EXPECT_FALSE(view.visible()) << code;
    EXPECT_TRUE(Logged("no page - " + std::to_string(code)));
  }
  WebView& view = OpenModelsPage();
  // This code takes another path: the page stays visible and a fixed network warning is logged in
  // place of the reported text.
  host().pages().ReportPageError(view, -1001, "slow");
  EXPECT_TRUE(view.visible());
  EXPECT_TRUE(Logged("ATTENZIONE! - PROBLEMA DI RETE!!!!!"));
}

TEST_F(PlacementPages, LeavingTheSceneDeletesItsMediaFolderAndTheBundles) {
  Choose("chair");
  const std::filesystem::path folder = env.storage() / "Placement";
  ASSERT_TRUE(std::filesystem::exists(folder));
  // The cache is asked for version 3, the Version that Build gives the manager; another number
  // would ask about another entry.
  ASSERT_TRUE(BundleCache::Of(world()).IsCached(env.Url(BundlePath("chair")), 3));
  // An empty scene is enough, since loading it ends the placement scene and that triggers the
  // clean-up.
  world().RegisterScene("Main", [](Scene&) {});
  world().LoadSceneNow("Main");
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_TRUE(Logged("FOLDER CANCELLATO"));
  EXPECT_FALSE(BundleCache::Of(world()).IsCached(env.Url(BundlePath("chair")), 3));

  // The next visit fetches both again. The settings come again every 350
  // virtual seconds, which a download waited for in stepped frames can pass.
  const std::size_t requests = Requests().size();
  // Builds the scene a second time in the same world. Build points the fixture's members at the
  // new objects, so Choose works on the new manager.
  Start();
  Choose("chair");
  int settings = 0, bundles = 0;
  for (const std::string& line : Since("http", requests)) {
    // Only answers with status 200 count. The bundle must come exactly once, while the settings
    // may come more often because of their timer.
    if (line.find("AppSettings.xml -> 200") != std::string::npos) ++settings;
    if (line.find("/Android/chair -> 200") != std::string::npos) ++bundles;
  }
  EXPECT_GE(settings, 1);
  EXPECT_EQ(bundles, 1);
}

}  // namespace
}  // namespace orvella
