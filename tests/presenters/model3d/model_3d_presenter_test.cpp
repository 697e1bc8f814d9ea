/*
 * Takes the 3D presenter through recognition, bundle download, display, loss and the opening of
 * pages, against a content server that runs in the test's process. A record names the bundle; once
 * it has come, an instance hangs under the presenter's object and recognition stops, until a loss
 * or an opened page lets go of it and starts recognition again. Whether a page is open is kept in
 * a preference as well as in isBrowserOpen, and a detection made while that key says "TRUE" loads
 * its model without showing it. Closing the page then decides whether the image counts as found or
 * lost.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/web/page_error_codes.h"
#include "tests/presenters/model3d/model_presenter_scene.h"

namespace orvella {
namespace {

using Texts = std::vector<std::string>;

// Builds records and plays the usual sequence of recognition, tracking and loss on top of the
// model scene, so that a test states only what is special about its target.
class Model3DPresenter : public ModelPresenterScene {
 protected:
  // The bundle's address is made from the folder and file name and cached under the version.
  // Record("statue", 2) thus asks for the same address as Record() but as another version; `more`
  // adds further elements, such as links and flags.
  std::string Record(const std::string& file = "statue", int version = 1, const std::string& more = "") {
    return "<urlAssetBundle>" + BundleFolder() + "</urlAssetBundle><assetBundleFileName>" + file +
           "</assetBundleFileName><assetBundleVersion>" + std::to_string(version) + "</assetBundleVersion>" + more;
  }
  // Recognised, in view, its bundle fetched and the model shown.
  void ShowModel(const std::string& children, const std::string& name = "statue") {
    // The order matters: the record has to be known before tracking starts, and tracking before
    // the download is waited for. Tests also use this where no model may appear, as with a failed
    // bundle, so it checks nothing itself.
    Recognise(name, "3D", children);
    Track(name, TrackingState::Tracked);
    FinishDownload(*model);
  }
  void Lose(const std::string& name = "statue") { Track(name, TrackingState::NoPose); }
  // Existing is not enough: an instance may be loaded yet stay without a parent or inactive, and
  // such a model is not on screen.
  bool Attached() const {
    return model->assetInstance && model->assetInstance->parent() == &model->sceneObject() &&
           model->assetInstance->activeInTree();
  }
  // Instances of the bundle's asset in the scene.
  std::size_t Instances() { return world().scene()->FindAllNamed("Model(Clone)").size(); }
  // Reads "FIRST" until a page has been opened, "TRUE" while one is open and "FALSE" after it was
  // left.
  std::string Key() { return Pref("ORVELLAISBROWSEROPEN_3D"); }
};

TEST_F(Model3DPresenter, ADetectionHangsTheModelUnderTheImageWithItsSoundReportAndButtons) {
  EXPECT_EQ(Key(), "FIRST");
  ServeBundle("statue", {.withSound = true});
  ShowModel(
      Record("statue", 1, "<facebook>http://fb</facebook><play></play><enable3DFXButton>true</enable3DFXButton>"));

  ASSERT_TRUE(Attached());
  EXPECT_EQ(model->assetInstance->transform().localPosition(), Vec3::Zero());
  EXPECT_EQ(Journal("bundle"), Texts{BundleAddress("statue") + " 1 downloaded"}) << "trimmed and made https";
  EXPECT_TRUE(world().journal().Contains("render", "Model3D on"));
  ASSERT_TRUE(model->audi && model->audi->clip);
  EXPECT_EQ(model->audi->clip->name, "voice.wav") << "the model's own sound";
  EXPECT_TRUE(world().journal().Contains("audio", "Model3D play voice.wav"));
  EXPECT_FALSE(Shown(model->downloadAnimation));
  EXPECT_FALSE(Shown(model->downloadFinished));
  EXPECT_FALSE(Shown(focusFrame));
  EXPECT_FALSE(Shown(homeButton));
  EXPECT_TRUE(Shown(model->mySliderScaler3D));
  EXPECT_TRUE(Shown(model->myFXButton));
  EXPECT_TRUE(Shown(model->myFBButton));
  // The record has the element but leaves it empty, which hides the button; facebook has a value
  // and shows.
  EXPECT_FALSE(Shown(model->myPlayButton));
  EXPECT_TRUE(Shown(model->myFXDayLight));
  EXPECT_FALSE(camera.searching()) << "recognition stops while the model shows";
  ASSERT_NE(model->shared().rotateScript, nullptr);
  EXPECT_EQ(model->shared().CountMarker, 1);
  const Texts reports = Reported("insertMarker");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find(R"("IdMarker":"uid-statue", "NomeMarker":"statue", "TipoMarker":"3D")"), std::string::npos)
      << reports[0];
  EXPECT_TRUE(Logged("NOME URL: " + BundleFolder() + "/Android/statue"));
}

TEST_F(Model3DPresenter, TheSameAddressAndVersionComeFromTheCacheAnotherVersionDownloadsAgain) {
  ServeBundle("statue");
  const struct {
    // The last step asks for version 1 again and must download it, which shows that version 2 took
    // its place: one version is kept per address.
    int version;
    const char* outcome;
  } steps[] = {{1, "downloaded"}, {1, "cached"}, {2, "downloaded"}, {1, "downloaded"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.version);
    ShowModel(Record("statue", step.version));
    EXPECT_TRUE(Attached());
    EXPECT_EQ(Journal("bundle").back(),
              BundleAddress("statue") + " " + std::to_string(step.version) + " " + step.outcome);
    Lose();
  }
  std::size_t fetches = 0;
  // Adds 1 for each request that begins with this address, as find gives 0 only at the start of
  // the line. Four steps with one served from the cache leave three.
  for (const std::string& line : env.Requests()) fetches += line.find("GET " + BundleAddress("statue")) == 0;
  EXPECT_EQ(fetches, 3u) << "nothing fetched for the cached version";
}

TEST_F(Model3DPresenter, AnEmptyFileNameReusesTheNameOfTheTargetBefore) {
  ServeBundle("statue");
  ShowModel(Record("statue"));
  Lose();
  ShowModel("<urlAssetBundle>" + BundleFolder() + "</urlAssetBundle><assetBundleFileName></assetBundleFileName>" +
                "<assetBundleVersion>1</assetBundleVersion>",
            "poster");
  // The poster's own record names no file, so a cache hit on the statue's address can come only
  // from the name kept from the target before.
  EXPECT_EQ(Journal("bundle").back(), BundleAddress("statue") + " 1 cached");
  EXPECT_TRUE(Attached());
}

TEST_F(Model3DPresenter, ALossLetsGoOfTheModelAndTheNextRecognitionBuildsANewOne) {
  ServeBundle("statue");
  ShowModel(Record());
  EXPECT_EQ(Instances(), 1u);
  const std::size_t ar = Mark("ar");
  Lose();
  // The released instance is counted only after a frame has run, by which time it has left the
  // scene.
  host().Step();
  EXPECT_EQ(model->assetInstance, nullptr);
  EXPECT_EQ(model->shared().rotateScript, nullptr);
  EXPECT_EQ(Instances(), 0u) << "the released instance goes";
  EXPECT_TRUE(world().journal().Contains("render", "Model3D off"));
  // The old targets are cleared before recognition starts again, so the same image can be
  // recognised anew.
  EXPECT_EQ(Since("ar", ar), (Texts{"clear", "start"}));
  EXPECT_TRUE(Shown(focusFrame));
  EXPECT_TRUE(Shown(homeButton));
  EXPECT_FALSE(Shown(model->mySliderScaler3D));
  EXPECT_FALSE(Shown(model->myFXDayLight));

  ShowModel(Record());
  EXPECT_TRUE(Attached());
  EXPECT_EQ(Instances(), 1u);
  // The count goes on over losses; it is not a count of the models now in the scene.
  EXPECT_EQ(model->shared().CountMarker, 2);
}

// A camera recognises the image again once its model has come (recognition
// restarts after the download): the model is loaded again, and one stays.
TEST_F(Model3DPresenter, ARecognitionAgainWhileTheModelIsThereLeavesOneModel) {
  ServeBundle("statue");
  Recognise("statue", "3D", Record());
  Track("statue", TrackingState::Tracked);
  ASSERT_TRUE(host().RunUntil([&] { return !model->shared().Downloading; }));
  // The starting point for the check at the end: if the second load did not release this instance,
  // two would be counted there.
  ASSERT_EQ(Instances(), 1u);
  // Still searching while the presenter waited for its model.
  Recognise("statue", "3D", Record());
  Track("statue", TrackingState::Tracked);
  FinishDownload(*model);
  EXPECT_EQ(Instances(), 1u) << "the earlier instance goes";
  EXPECT_TRUE(Attached());
}

// A failed request and a bundle that cannot be opened end alike: no model,
// the animation gone and the scanning frame back; the next recognition
// tries again.
TEST_F(Model3DPresenter, ABundleThatFailsOrCannotOpenLeavesNoModelAndTheNextRecognitionRetries) {
  // Served but not openable, whereas "missing" is not served at all and answers 404. The two fail
  // at different points, one in the request and the other when the bundle is opened.
  ServeBundle("empty", {.empty = true});
  for (const char* file : {"missing", "empty"}) {
    SCOPED_TRACE(file);
    ShowModel(Record(file));
    EXPECT_EQ(model->assetInstance, nullptr);
    EXPECT_EQ(Instances(), 0u);
    EXPECT_FALSE(Shown(model->downloadAnimation));
    EXPECT_TRUE(Shown(focusFrame));
    EXPECT_FALSE(model->downloadEnded);
  }
  // The loop begins with "missing", so the first line of the journal is its failure.
  EXPECT_EQ(Journal("bundle").front(), BundleAddress("missing") + " 1 failed: HTTP/1.1 404 Not Found");
  EXPECT_TRUE(Logged("HTTP/1.1 404 Not Found"));
  EXPECT_TRUE(camera.searching()) << "the image can be recognised again";

  // Same name, address and version as the failed request: a failure must not be remembered as a
  // result.
  ServeBundle("missing");
  ShowModel(Record("missing"));
  EXPECT_TRUE(Attached());
}

TEST_F(Model3DPresenter, AModelWithoutItsTaggedObjectIsNotAttached) {
  ServeBundle("untagged", {.tag = "Untagged"});
  ShowModel(Record("untagged"));
  // The bundle did load and was instantiated; it is the search for the tagged object that fails,
  // so the instance stays without a parent and no rotation script is set.
  ASSERT_NE(model->assetInstance, nullptr);
  EXPECT_EQ(model->assetInstance->parent(), nullptr);
  EXPECT_TRUE(Logged("model3D == null - True"));
  EXPECT_EQ(model->shared().rotateScript, nullptr);
}

TEST_F(Model3DPresenter, ADetectionWhileTheBrowserKeySaysOpenSendsNothingAndChangesNothing) {
  ServeBundle("statue");
  // Stands in for a page left open, without any web view being involved: the presenter goes by the
  // stored key.
  world().prefs().Write("ORVELLAISBROWSEROPEN_3D", "TRUE");
  const std::size_t render = Mark("render");
  ShowModel(Record());
  EXPECT_TRUE(Reported("insertMarker").empty());
  ASSERT_NE(model->assetInstance, nullptr) << "loaded";
  EXPECT_FALSE(model->assetInstance->activeInTree()) << "not shown";
  EXPECT_TRUE(Since("render", render).empty());
  EXPECT_EQ(model->shared().CountMarker, 1);
}

// One combination of stored language and bundle content, with the name of the clip that should be
// on the presenter's audio source after the detection.
struct SoundCase {
  const char* language;
  bool modelSound;
  const char* clip;
};

// GoogleTest finds this by its name and argument type and uses it to describe a failing case in
// words instead of raw bytes.
void PrintTo(const SoundCase& c, std::ostream* os) {
  *os << "language \"" << c.language << "\"" << (c.modelSound ? " with" : " without") << " a model sound";
}

class Model3DSound : public Model3DPresenter, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(Model3DSound, TheModelsOwnSoundOrTheItalianGuideOrTheClipThatWasThere) {
  const SoundCase& c = GetParam();
  // Written before the target is recognised, because the clip is chosen while the model is brought
  // in.
  world().prefs().Write("LANGUAGE", c.language);
  ServeBundle("statue", {.withSound = c.modelSound});
  ShowModel(Record());
  ASSERT_TRUE(model->audi->clip);
  EXPECT_EQ(model->audi->clip->name, c.clip);
}

// No language counts as Italian. English without a sound in the model keeps the clip the scene
// came with, and the model's own sound goes before any of these.
INSTANTIATE_TEST_SUITE_P(Languages, Model3DSound,
                         ::testing::Values(SoundCase{"", false, "guide-ita.wav"},
                                           SoundCase{"ITA", false, "guide-ita.wav"},
                                           SoundCase{"ENG", false, "scene.wav"}, SoundCase{"ENG", true, "voice.wav"}));

TEST_F(Model3DPresenter, WithDisable3DAudioEachDetectionStopsTheSoundInsteadOfPlayingIt) {
  ServeBundle("statue");
  ShowModel(Record());
  EXPECT_TRUE(model->audi->playing());
  Lose();
  // Taken after the loss, so the stop line that follows belongs to the second detection; the loss
  // by itself did not silence the guide.
  const std::size_t audio = Mark("audio");
  ShowModel(Record("statue", 1, "<disable3DAudio>true</disable3DAudio>"));
  EXPECT_TRUE(model->disable3DAudio);
  EXPECT_FALSE(model->audi->playing());
  EXPECT_EQ(Since("audio", audio), Texts{"Model3D stop guide-ita.wav"});
}

TEST_F(Model3DPresenter, ButtonsFollowTheRecordAndAnAudioGuideBringsItsHint) {
  ServeBundle("statue");
  // The record says nothing about an information page, yet that button is expected to show as
  // well.
  ShowModel(Record("statue", 1, "<facebook>http://fb</facebook><call>02 1</call><play>http://guide</play>"));
  EXPECT_TRUE(Shown(model->myFBButton));
  EXPECT_TRUE(Shown(model->myCallButton));
  EXPECT_TRUE(Shown(model->myPlayButton));
  EXPECT_TRUE(Shown(model->myInfoButton));
  // Both hint calls first come after 5 s, so it first stays in from 13 s.
  host().Advance(13.1);
  EXPECT_TRUE(Shown(model->myAudioGuidaAvailableMessage));
  Lose();
  // A hint still pending after the loss would appear over the scanning view, with no audio guide
  // to go with it.
  EXPECT_FALSE(model->HasPendingCall("AudioguidaAvailableMessageControllerON"));

  ShowModel(Record("statue", 1, "<facebook></facebook>"));
  EXPECT_FALSE(Shown(model->myFBButton)) << "an empty link hides its button";
  EXPECT_TRUE(Shown(model->myCallButton)) << "a missing one leaves it";
  EXPECT_FALSE(Shown(model->myPlayButton)) << "no audio guide, no button";
}

// The seconds for the two links, and what should come of them: the page that opens and the number
// the countdown starts from.
struct TimerCase {
  int facebook;
  int www;
  const char* page;  // the page the countdown opens; "" for none
  int seconds;
};

void PrintTo(const TimerCase& c, std::ostream* os) { *os << "timers " << c.facebook << " and " << c.www; }

class Model3DCountDown : public Model3DPresenter, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(Model3DCountDown, TheSmallerNonZeroTimerOpensItsPageOnATieTheWebSite) {
  const TimerCase& c = GetParam();
  ServeBundle("statue");
  const std::size_t web = Mark("web");
  ShowModel(Record("statue", 1,
                   "<facebook>" + PageLink("/fb") + "</facebook><www>" + PageLink("/site") +
                       "</www><facebookTimerStartInteraction>" + std::to_string(c.facebook) +
                       "</facebookTimerStartInteraction><wwwTimerStartInteraction>" + std::to_string(c.www) +
                       "</wwwTimerStartInteraction>"));
  // With both timers at zero no countdown may begin; six seconds is longer than any timer among
  // the cases, so a wrongly started one would have run out.
  if (*c.page == '\0') {
    EXPECT_FALSE(Shown(model->myMessageStartInteration));
    host().Advance(6);
    EXPECT_TRUE(Loaded(web).empty());
    return;
  }
  EXPECT_TRUE(Shown(model->myMessageStartInteration));
  EXPECT_EQ(model->myMessageStartInteractionLabel->text(), std::to_string(c.seconds));
  // Brackets the moment from both sides. For a timer of 2, nothing is loaded at 1.5 seconds and
  // the page is there at 2.1.
  host().Advance(c.seconds - 0.5);
  EXPECT_TRUE(Loaded(web).empty());
  host().Advance(0.6);
  EXPECT_EQ(Loaded(web), Texts{SecurePage(c.page)});
  EXPECT_FALSE(Shown(model->myMessageStartInteration));
  EXPECT_EQ(Reported("interazioni").size(), 1u) << "opened as a press";
}

// Of 2 and 5 the smaller wins, and 3 against 3 goes to the web site. In 0 and 4 the zero means no
// timer, not the shortest one, so the site opens after 4.
INSTANTIATE_TEST_SUITE_P(Timers, Model3DCountDown,
                         ::testing::Values(TimerCase{2, 5, "/fb", 2}, TimerCase{3, 3, "/site", 3},
                                           TimerCase{0, 4, "/site", 4}, TimerCase{0, 0, "", 0}));

TEST_F(Model3DPresenter, TheCancelButtonEndsTheCountdown) {
  ServeBundle("statue");
  const std::size_t web = Mark("web");
  ShowModel(Record(
      "statue", 1,
      "<facebook>" + PageLink("/fb") + "</facebook><facebookTimerStartInteraction>2</facebookTimerStartInteraction>"));
  Click(model->myCancelTimerButton);
  EXPECT_FALSE(Shown(model->myMessageStartInteration));
  // One second more than the cancelled timer would have needed.
  host().Advance(3);
  EXPECT_TRUE(Loaded(web).empty());
}

TEST_F(Model3DPresenter, ALinkButtonReportsLetsGoOfTheModelAndOpensTheLinkMadeHttpsEverywhere) {
  ServeBundle("statue");
  ShowModel(Record("statue", 1,
                   "<www>" + PageLink("/site?next=http://elsewhere") +
                       "</www><wwwToolbarUp>true</wwwToolbarUp><wwwEnableToolbar>true</wwwEnableToolbar>"));
  const std::size_t web = Mark("web");
  const std::size_t ar = Mark("ar");
  Click(model->myWWWButton);
  // The address carried in the query is rewritten too, not just the scheme at the front.
  const std::string secure = SecurePage("/site?next=https://elsewhere");
  EXPECT_EQ(Loaded(web), Texts{secure});
  EXPECT_EQ(model->wwwLink, secure) << "kept as loaded";
  EXPECT_TRUE(model->webView->visible());
  EXPECT_TRUE(model->webView->toolbarShown());
  EXPECT_EQ(Key(), "TRUE");
  EXPECT_TRUE(model->isBrowserOpen);
  EXPECT_EQ(model->assetInstance, nullptr);
  EXPECT_FALSE(model->audi->playing());
  // Recognition starts again behind the open page, which is how the image can be framed while the
  // key still says "TRUE".
  EXPECT_EQ(Since("ar", ar), (Texts{"clear", "start"}));
  EXPECT_EQ(Reported("interazioni").size(), 1u);
}

TEST_F(Model3DPresenter, AButtonWithoutALinkOnlyReports) {
  ServeBundle("statue");
  ShowModel(Record());
  const std::size_t web = Mark("web");
  // None of the three links is in the record, so each press should leave one report and no other
  // trace.
  for (SceneObject* button : {model->myFBButton, model->myPDFButton, model->myInfoButton}) Click(button);
  EXPECT_TRUE(Loaded(web).empty());
  EXPECT_EQ(Reported("interazioni").size(), 3u);
  EXPECT_TRUE(Attached()) << "nothing opened, nothing let go";
  EXPECT_EQ(Key(), "FIRST");
}

TEST_F(Model3DPresenter, TheCallButtonDialsWithoutABrowserAndLetsGoOfTheModel) {
  ServeBundle("statue");
  ShowModel(Record("statue", 1, "<call>02 1234</call>"));
  Click(model->myCallButton);
  EXPECT_EQ(Journal("open"), Texts{"tel://02 1234"});
  EXPECT_EQ(model->assetInstance, nullptr);
  EXPECT_FALSE(model->isBrowserOpen);
  // The dialler is not a page of the presenter's, so the key stays as it was and the next
  // detection is shown as usual.
  EXPECT_EQ(Key(), "FIRST");
  EXPECT_EQ(Reported("interazioni").size(), 1u);
}

// Closing the page gives the camera view back; the template's state at that
// moment decides between a loss and a detection.
TEST_F(Model3DPresenter, ClosingThePageWhileTheImageIsNotTrackedIsALoss) {
  ServeBundle("statue");
  ShowModel(Record("statue", 1, "<www>" + PageLink("/site") + "</www>"));
  Click(model->myWWWButton);
  // The press had cleared the targets and nothing has framed the image since, so it is not tracked
  // at the moment of closing.
  host().pages().RequestClose(*model->webView);
  host().Step();
  EXPECT_FALSE(model->webView->visible());
  // The video menu gives up its view and builds another; here the close is turned into hiding.
  EXPECT_FALSE(model->webView->closed()) << "kept for the next link";
  EXPECT_EQ(Key(), "FALSE");
  EXPECT_FALSE(model->isBrowserOpen);
  EXPECT_TRUE(Shown(focusFrame));
  EXPECT_TRUE(Shown(homeButton));
  EXPECT_FALSE(Shown(model->mySliderScaler3D));

  ShowModel(Record());
  EXPECT_TRUE(Attached()) << "the next recognition is handled normally";
}

TEST_F(Model3DPresenter, ClosingThePageWhileTheImageIsTrackedHandlesItAsADetectionAtOnce) {
  ServeBundle("statue");
  ShowModel(Record("statue", 1, "<www>" + PageLink("/site") + "</www>"));
  Click(model->myWWWButton);
  // Framed again behind the page: fetched again, but not shown.
  ShowModel(Record());
  ASSERT_NE(model->assetInstance, nullptr);
  EXPECT_FALSE(Attached());
  // The sighting behind the page is not reported yet; the second report is due only when the page
  // closes and the image is taken as detected.
  EXPECT_EQ(Reported("insertMarker").size(), 1u);

  host().pages().RequestClose(*model->webView);
  host().Step();
  EXPECT_TRUE(Attached());
  EXPECT_EQ(Reported("insertMarker").size(), 2u);
  // Shows that tracking changes take effect again, which they would not if the key had stayed at
  // "TRUE".
  Lose();
  EXPECT_EQ(model->assetInstance, nullptr) << "listening again";
}

TEST_F(Model3DPresenter, ThePageMessageIsGoARGivesTheCameraViewBack) {
  ServeBundle("statue");
  ShowModel(Record("statue", 1, "<www>" + PageLink("/site") + "</www>"));
  Click(model->myWWWButton);
  const std::size_t web = Mark("web");
  host().pages().PageSendsMessage(*model->webView, "isGoAR=true");
  // As in the video menu the page is hidden and its cache emptied, but no toolbar line follows
  // here.
  EXPECT_EQ(Since("web", web), (Texts{model->webView->id() + " hide", model->webView->id() + " clean-cache"}));
  EXPECT_EQ(Key(), "FALSE");
  EXPECT_FALSE(model->isBrowserOpen);
  EXPECT_TRUE(Shown(focusFrame));
  EXPECT_FALSE(Shown(model->mySliderScaler3D));
}

TEST_F(Model3DPresenter, AnOfflinePageErrorShowsTheErrorAndGivesTheCameraViewBack) {
  ServeBundle("statue");
  ShowModel(Record("statue", 1, "<www>" + PageLink("/site") + "</www>"));
  Click(model->myWWWButton);
  // The error is handed to the view directly; the device itself is never taken offline, so the
  // bundle can still be fetched below.
  host().pages().ReportPageError(*model->webView, kPageErrorOffline, "offline");
  EXPECT_FALSE(model->webView->visible());
  EXPECT_TRUE(Shown(errorPanel));
  EXPECT_TRUE(controller->HasPendingCall("CheckNetwork"));
  EXPECT_TRUE(Logged("ATTENZIONE! - PROBLEMA DI RETE!!!!!"));
  EXPECT_EQ(Key(), "FALSE") << "no page left open that nobody can close";
  ShowModel(Record());
  // The next target shows normally because the error has also reset the key; had it stayed at
  // "TRUE", the model would load and remain hidden.
  EXPECT_TRUE(Attached());
}

TEST_F(Model3DPresenter, TheEffectsButtonTogglesNightAndDay) {
  ServeBundle("statue");
  ShowModel(Record("statue", 1, "<enable3DFXButton>true</enable3DFXButton>"));
  Click(model->myFXButton);
  EXPECT_TRUE(Shown(model->myFXNightLight));
  EXPECT_FALSE(Shown(model->myFXDayLight));
  // The two flags follow the light last chosen: night after the first press, day after the second.
  EXPECT_TRUE(model->isNightLight);
  Click(model->myFXButton);
  EXPECT_FALSE(Shown(model->myFXNightLight));
  EXPECT_TRUE(Shown(model->myFXDayLight));
  EXPECT_TRUE(model->isDayLight);

  Lose();
  // The same model without the flag must hide the button that the target before had shown.
  ShowModel(Record());
  EXPECT_FALSE(Shown(model->myFXButton)) << "without the record's flag";
}

}  // namespace
}  // namespace orvella
