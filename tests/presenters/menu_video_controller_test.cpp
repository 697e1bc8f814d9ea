/*
 * Runs the video menu's controller in a camera scene and checks how a recognised record turns into
 * links, page loads, calls, reports and panel slides. A test recognises a target, then presses a
 * button, changes the tracking state or lets the page send a message, and reads the result from
 * the journals and the presenters' fields. The menu and the video presenter share
 * isBrowserStillOpened: opening a page sets it, and leaving the page clears it so that scanning
 * can resume. Tests take a Mark in a journal before acting and compare only the lines that follow
 * it.
 */
#include "presenters/video_menu/menu_video_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/presenters/video_menu_scene.h"

namespace orvella {
namespace {

using Texts = std::vector<std::string>;

// Compares whole lines, so a slide with another target or duration does not count as found.
bool Has(const Texts& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool HasLoad(const Texts& webLines) {
  return std::any_of(webLines.begin(), webLines.end(), [](const std::string& l) { return l.find(" load ") != l.npos; });
}

class VideoMenu : public VideoMenuScene {
 protected:
  void SetUp() override { Start(); }

  // `pages` with "http:" made "https:", as a button loads it.
  std::string Secure(const std::string& path) { return "https:" + pages.substr(5) + path; }
  // The address is left as plain http, so a test that expects Secure(path) also proves that the
  // press rewrote the scheme.
  std::string Link(const std::string& element, const std::string& path) {
    return "<" + element + ">" + pages + path + "</" + element + ">";
  }
  // Needs a live view: menu->webView is null between the closing of a page and the next press.
  void SendsMessage(const std::string& query) { host.pages().PageSendsMessage(*menu->webView, query); }
};

TEST_F(VideoMenu, LinksTakeTheRecordsBareValueOnlyWhenItSaysSomething) {
  // Fills all six links and four of the flags, so that the second record can show which values
  // survive a new target and which do not.
  Recognise("first",
            "<facebook>http://a/fb</facebook><www>http://a/site</www><call>111</call><pdf>http://a/doc.pdf</pdf>"
            "<play>http://a/extra</play><info>http://a/info</info>"
            "<facebookEnableToolbar>true</facebookEnableToolbar><wwwToolbarUp>true</wwwToolbarUp>"
            "<wwwOpenNativeBrowser>true</wwwOpenNativeBrowser><pdfEnableToolbar>true</pdfEnableToolbar>");
  EXPECT_EQ(menu->facebookLink, "http://a/fb");
  // The information link alone keeps the "#inApp" mark behind a value; the others take the bare
  // text from the record.
  EXPECT_EQ(menu->infoLink, "http://a/info#inApp");

  // Present: the bare value. Empty: the previous target's. Absent: what the
  // recognition controller left, "#inApp" for a link and nothing for a number.
  Recognise("second", "<facebook>http://b/fb</facebook><www></www><play></play><info>http://b/info</info>");
  const struct {
    const char* field;
    const std::string& value;
    const char* expected;
  } links[] = {
      {"facebookLink", menu->facebookLink, "http://b/fb"},  {"wwwLink", menu->wwwLink, "http://a/site"},
      {"callPhoneNumber", menu->callPhoneNumber, ""},       {"pdfLink", menu->pdfLink, "#inApp"},
      {"playLink", menu->playLink, "http://a/extra"},       {"infoLink", menu->infoLink, "http://b/info#inApp"},
  };
  for (const auto& l : links) EXPECT_EQ(l.value, l.expected) << l.field;
  // Flags follow the record every time.
  EXPECT_FALSE(menu->facebookEnableToolbar);
  EXPECT_FALSE(menu->wwwToolbarUp);
  EXPECT_FALSE(menu->wwwOpenNativeBrowser);
  EXPECT_FALSE(menu->pdfEnableToolbar);
}

TEST_F(VideoMenu, APageButtonLoadsItsLinkOverHttpsWithItsToolbarAndShowsIt) {
  // The flags are spread so that a mix-up between buttons shows: facebook and play have both, www
  // only the toolbar, info only the upper position, and pdf neither.
  Recognise("poster", Link("facebook", "/fb.html") + Link("www", "/site.html") + Link("info", "/info.html") +
                          Link("pdf", "/doc.pdf") + Link("play", "/extra.html") +
                          "<facebookEnableToolbar>true</facebookEnableToolbar><facebookToolbarUp>true</facebookToolbarUp>"
                          "<wwwEnableToolbar>true</wwwEnableToolbar><infoToolbarUp>true</infoToolbarUp>"
                          "<playEnableToolbar>true</playEnableToolbar><playToolbarUp>true</playToolbarUp>");
  const struct {
    const char* button;
    std::string address;
    const char* toolbar;
  } presses[] = {
      {"FBButton", Secure("/fb.html"), "shown=true top=true"},
      {"WWWButton", Secure("/site.html"), "shown=true top=false"},
      // The information page keeps the "#inApp" the controller gave it.
      {"InfoButton", Secure("/info.html#inApp"), "shown=false top=true"},
      {"PDFButton", Secure("/doc.pdf"), "shown=false top=false"},
      {"PlayButton", Secure("/extra.html"), "shown=true top=true"},
  };
  int reports = 0;
  for (const auto& p : presses) {
    SCOPED_TRACE(p.button);
    const std::size_t mark = Mark("web");
    // Cleared before each press, since otherwise the check below would pass on what the previous
    // button had set.
    video->isBrowserStillOpened = false;
    Click(p.button);
    // The whole sequence is compared, so the order counts too: the toolbar is set and the address
    // loaded before the view comes on screen.
    EXPECT_EQ(Since("web", mark),
              (Texts{"webview1 toolbar " + std::string(p.toolbar), "webview1 load " + p.address, "webview1 show"}));
    EXPECT_TRUE(video->isBrowserStillOpened);
    // Each press adds exactly one report for the target, so the fifth button expects five.
    EXPECT_EQ(Interactions("uid-poster"), ++reports);
  }
}

TEST_F(VideoMenu, APressWithAnEmptyLinkOnlyReports) {
  Recognise("poster", "<facebook></facebook><www></www><info></info><pdf></pdf><play></play>");
  // Called as the count-down calls them: the video presenter hides the
  // social and web buttons of a record whose links are empty.
  const struct {
    const char* name;
    std::function<void(MenuVideoController&)> press;
  } presses[] = {{"social", [](MenuVideoController& m) { m.OnFBButtonClicked(nullptr); }},
                 {"web", [](MenuVideoController& m) { m.OnWWWButtonClicked(nullptr); }},
                 {"info", [](MenuVideoController& m) { m.OnInfoButtonClicked(nullptr); }},
                 {"pdf", [](MenuVideoController& m) { m.OnPDFButtonClicked(nullptr); }},
                 {"play", [](MenuVideoController& m) { m.OnPlayButtonClicked(nullptr); }}};
  int reports = 0;
  for (const auto& p : presses) {
    SCOPED_TRACE(p.name);
    const std::size_t mark = Mark("web");
    p.press(*menu);
    // The report goes out before or regardless of the look at the link; a press that opens nothing
    // still counts as an interaction.
    EXPECT_EQ(Interactions("uid-poster"), ++reports);
    EXPECT_EQ(Since("web", mark), Texts{});
    EXPECT_FALSE(video->isBrowserStillOpened);
  }
}

TEST_F(VideoMenu, TheCallButtonReportsAndDialsOnlyANumberItHas) {
  const struct {
    const char* call;
    Texts dialled;
  } cases[] = {{"<call>+39 02 555</call>", {"tel://+39 02 555"}}, {"", {}}};  // a missing number clears it
  // Runs on over both cases, because they recognise the same target: the press without a number
  // must bring the total to 2.
  int reports = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    Recognise("shop", c.call, "LINK");  // a link target keeps recognition on for a call
    const std::size_t mark = Mark("open");
    menu->OnCallButtonClicked(menu->myCallButton);
    // The number goes out as the record has it, blanks included. In the second case an empty list
    // also proves that the first target's number is not dialled again.
    EXPECT_EQ(Since("open", mark), c.dialled);
    EXPECT_EQ(Interactions("uid-shop"), ++reports);
    EXPECT_FALSE(HasLoad(Journal("web")));
  }
}

TEST_F(VideoMenu, TheWebButtonCountsItsPressesInTheLog) {
  Recognise("poster", Link("facebook", "/fb.html"));
  menu->OnWWWButtonClicked(nullptr);
  // A press on another button in between must not move the web button's count, so the two web
  // presses log 1 and 2 and no 3 appears.
  Click("FBButton");
  menu->OnWWWButtonClicked(nullptr);
  EXPECT_TRUE(Logged("INTERAZIONE CHIAMATA VOLTE: 1"));
  EXPECT_TRUE(Logged("INTERAZIONE CHIAMATA VOLTE: 2"));
  EXPECT_FALSE(Logged("INTERAZIONE CHIAMATA VOLTE: 3"));
}

TEST_F(VideoMenu, ALinkTargetOpensItsSiteWhenFramedAndOnlyOnceWhileThePageIsOpen) {
  Recognise("shop", Link("www", "/site.html") + "<wwwEnableToolbar>true</wwwEnableToolbar>", "LINK");
  // Set by recognition alone; the page itself waits until the image is tracked.
  EXPECT_TRUE(video->isLinkOnly);
  const std::string load = "webview1 load " + Secure("/site.html");

  Track("shop", TrackingState::Tracked);
  EXPECT_TRUE(Has(Journal("web"), load));
  EXPECT_TRUE(Has(Journal("web"), "webview1 show"));
  EXPECT_TRUE(video->isBrowserStillOpened);
  EXPECT_EQ(Interactions("uid-shop"), 1);

  // Seen again, and lost and seen, while the page is open: nothing more opens.
  const std::size_t mark = Mark("web");
  // None of these states may open the page again while isBrowserStillOpened is set, and no further
  // interaction is reported.
  Track("shop", TrackingState::ExtendedTracked);
  Track("shop", TrackingState::Limited);
  Track("shop", TrackingState::Detected);
  EXPECT_FALSE(HasLoad(Since("web", mark)));
  EXPECT_EQ(Interactions("uid-shop"), 1);

  // Once the page has closed, the next sighting opens it again.
  SendsMessage("isGoAR=true");
  // The image is lost first, so that Tracked arrives as a new sighting and not as a continued one.
  Track("shop", TrackingState::NoPose);
  Track("shop", TrackingState::Tracked);
  // The mark dates from before the page closed, but the earlier check found no load up to that
  // point, so a load found now can come only from the new sighting.
  EXPECT_TRUE(Has(Since("web", mark), load));
  EXPECT_EQ(Interactions("uid-shop"), 2);
}

TEST_F(VideoMenu, IsGoARClosesThePageAndGivesTheCameraViewBack) {
  Recognise("poster", Link("www", "/site.html") + "<enableVideoFollow>true</enableVideoFollow>");
  Click("WWWButton");
  ASSERT_TRUE(video->isBrowserStillOpened);
  // Puts the scene into the opposite of the expected state: video objects on, scanning frame and
  // home button off. Without this the checks on the flags could pass although the message did
  // nothing.
  Object("Video").SetActiveFlag(true);
  Object("Follow").SetActiveFlag(true);
  video->myFocusMarkerObject->SetActiveFlag(false);
  video->myHomeButton->SetActiveFlag(false);
  const std::size_t web = Mark("web");
  const std::size_t ar = Mark("ar");
  const std::size_t tween = Mark("tween");

  SendsMessage("isGoAR=true");

  EXPECT_TRUE(Logged("SONO IN webView.OnMessageReceived"));
  EXPECT_TRUE(Logged("SONO IN isGoAR"));
  // The view is hidden and its cache emptied, but it is not closed; the same view can serve the
  // next press.
  EXPECT_EQ(Since("web", web), (Texts{"webview1 hide", "webview1 clean-cache", "webview1 toolbar shown=false top=false"}));
  EXPECT_EQ(Since("ar", ar), Texts{"start"});
  EXPECT_FALSE(video->isBrowserStillOpened);
  EXPECT_FALSE(Object("Video").activeFlag());
  EXPECT_FALSE(Object("Follow").activeFlag());
  EXPECT_TRUE(video->myFocusMarkerObject->activeFlag());
  EXPECT_TRUE(video->myHomeButton->activeFlag());
  // The slides are read from the journal only after another frame has run.
  host.Step();
  const Texts slides = Since("tween", tween);
  // The first two targets are the positions outside the screen that a loss also sends these panels
  // to; the follow panel has its own target and a shorter first time.
  for (const char* line : {"Canvas/MenuPanelUp position (-9, -199, 0) 0.4 0.5",
                           "Canvas/MenuPanel2D position (1000, 243, 0) 0.4 0.5",
                           "Canvas/MenuPanelFollow position (-42.5, 1389, 8.4219) 0.1 0.5"})
    EXPECT_TRUE(Has(slides, line)) << line;
}

TEST_F(VideoMenu, IsGoARActsOnTheExactValueTrueOnly) {
  Recognise("poster", Link("www", "/site.html"));
  Click("WWWButton");
  // Covers the value in other cases, another common way to say yes, the key in another case, and a
  // trailing blank once decoded. Each has to leave the page on screen.
  for (const char* query : {"isGoAR=TRUE", "isGoAR=True", "isGoAR=1", "isgoar=true", "isGoAR=true%20"}) {
    SCOPED_TRACE(query);
    const std::size_t web = Mark("web");
    SendsMessage(query);
    EXPECT_EQ(Since("web", web), Texts{});
    EXPECT_TRUE(video->isBrowserStillOpened);
    EXPECT_TRUE(menu->webView->visible());
  }
  // The message did reach the handler; it was the comparison that turned it down, not the
  // delivery.
  EXPECT_TRUE(Logged("SONO IN webView.OnMessageReceived"));
  EXPECT_TRUE(Logged("TRUE"));
  EXPECT_FALSE(Logged("SONO IN isGoAR"));
}

// The recognition controller's panel shows the web view's own message.
TEST_F(VideoMenu, PageErrorsHideThePageAndShowTheControllersPanelByCode) {
  // One button for each kind of failure: the device is offline, the host name does not resolve, or
  // the host does not accept the connection. The first two take the page away and show the panel,
  // and the third does neither.
  Recognise("poster", Link("info", "/info.html") + "<pdf>http://pages.orvella.invalid/doc.pdf</pdf>" +
                          Link("play", "/extra.html"));
  const struct {
    const char* button;
    bool offline;
    int code;
    bool panel;
  } cases[] = {
      {"InfoButton", true, kPageErrorOffline, true},
      {"PDFButton", false, kPageErrorHostNotFound, true},
      {"PlayButton", false, kPageErrorCannotConnect, false},
  };
  std::string message;
  // Listens beside the controller's own handler to learn the text the platform gives, so the test
  // need not fix its wording. One registration is enough, since the same view serves all three
  // cases.
  menu->webView->AddPageErrorHandler([&message](WebView&, int, const std::string& m) { message = m; });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    host.device().SetReachability(c.offline ? Reachability::None : Reachability::LocalNetwork);
    // Hidden again for each case, as the panel of the case before would otherwise still be up when
    // the last one expects none.
    errorPanel->SetActiveFlag(false);
    const std::size_t log = Mark("log");
    Click(c.button);
    Settle();
    const Texts lines = Since("log", log);
    const auto problem = std::find(lines.begin(), lines.end(), "ATTENZIONE! - PROBLEMA DI RETE!!!!!");
    ASSERT_LT(problem + 1, lines.end());
    // The detail is the line straight after the warning: the view's own message, " - ", then the
    // code.
    EXPECT_EQ(problem[1], message + " - " + std::to_string(c.code));
    EXPECT_EQ(menu->webView->visible(), !c.panel);
    EXPECT_EQ(errorPanel->activeFlag(), c.panel);
    if (c.panel) {
      EXPECT_EQ(errorText->text(), message);
    }
    // A page taken off the screen is closed for the presenter: it scans
    // again. One left on the screen still has the presenter's attention.
    EXPECT_EQ(video->isBrowserStillOpened, !c.panel);
    // The finder must agree with the flag: it searches once the page is gone and stays stopped
    // while the failed page remains visible.
    EXPECT_EQ(world().Require<TrackingEngine>().targetFinder().searching(), c.panel);
  }
}

TEST_F(VideoMenu, TheOfflinePanelClosesWithinTenSecondsOfTheNetworkComingBack) {
  Recognise("poster", Link("info", "/info.html"));
  host.device().SetReachability(Reachability::None);
  Click("InfoButton");
  Settle();
  ASSERT_TRUE(errorPanel->activeFlag());
  // Time alone does not close the panel: after 25 seconds without a network it has to be there
  // still.
  host.Advance(25);
  EXPECT_TRUE(errorPanel->activeFlag());

  host.device().SetReachability(Reachability::CarrierData);
  host.Advance(10);
  EXPECT_FALSE(errorPanel->activeFlag());
  // The repeated check ends with the panel; a call left pending would go on looking at the network
  // with nothing to close.
  EXPECT_FALSE(controller->HasPendingCall("CheckNetwork"));
}

TEST_F(VideoMenu, AHostNotFoundPanelStaysUntilClosed) {
  Recognise("poster", "<info>http://pages.orvella.invalid/info.html</info>");
  Click("InfoButton");
  Settle();
  ASSERT_TRUE(errorPanel->activeFlag());
  // The network is up all the while, and 15 seconds is longer than the ten in which the offline
  // panel would have gone. The automatic closing therefore belongs to the offline error only.
  host.Advance(15);
  EXPECT_TRUE(errorPanel->activeFlag());
}

TEST_F(VideoMenu, ClosingThePageResumesRecognitionAndTheNextPressBuildsANewWebView) {
  Recognise("poster", Link("pdf", "/doc.pdf") + "<pdfEnableToolbar>true</pdfEnableToolbar>");
  Click("PDFButton");
  // Switched on by hand so that closing the page has something to switch off.
  for (SceneObject* o : {&Object("VideoCircle"), &Object("FollowVertical")}) o->SetActiveFlag(true);
  const std::size_t web = Mark("web");
  const std::size_t ar = Mark("ar");

  host.pages().RequestClose(*menu->webView);
  host.Step();

  // Closing differs from the isGoAR message: no cache is emptied, and the view ends with "close"
  // instead of staying for reuse.
  EXPECT_EQ(Since("web", web), (Texts{"webview1 hide", "webview1 toolbar shown=false top=false", "webview1 close"}));
  EXPECT_EQ(Since("ar", ar), Texts{"start"});
  EXPECT_FALSE(video->isBrowserStillOpened);
  EXPECT_FALSE(Object("VideoCircle").activeFlag());
  EXPECT_FALSE(Object("FollowVertical").activeFlag());
  EXPECT_TRUE(video->myHomeButton->activeFlag());
  // The pointer is cleared along with the view, so nothing can reach the closed one; the next
  // press has to create another before it loads.
  EXPECT_EQ(menu->webView, nullptr);

  Click("PDFButton");
  const Texts after = Since("web", web);
  EXPECT_TRUE(Has(after, "webview2 create"));
  EXPECT_TRUE(Has(after, "webview2 load " + Secure("/doc.pdf")));
  EXPECT_TRUE(Has(after, "webview2 show"));
  EXPECT_TRUE(video->isBrowserStillOpened);

  // The new view answers like the first.
  host.pages().PageSendsMessage(*menu->webView, "isGoAR=true");
  EXPECT_FALSE(video->isBrowserStillOpened);
}

TEST_F(VideoMenu, TheMenuSlidesInOnFoundAndOutOnLostUnlessTheVideoFollows) {
  const std::string shown[] = {"Canvas/MenuPanelUp position (-9, 152, 0) 0.4 0.5",
                               "Canvas/MenuPanel2D position (185, 243, 0) 0.4 0.5"};
  const std::string hidden[] = {"Canvas/MenuPanelUp position (-9, -199, 0) 0.4 0.5",
                                "Canvas/MenuPanel2D position (1000, 243, 0) 0.4 0.5"};
  // Being found slides the panels in either way. A loss slides them out only without video follow,
  // where the video does not stay on screen after the image has gone.
  for (bool follow : {false, true}) {
    SCOPED_TRACE(follow ? "video follow" : "no follow");
    Recognise("poster", CachedVideo("clip.mp4") + "<enableVideoFollow>" + (follow ? "true" : "false") +
                            "</enableVideoFollow>");
    // Taken after recognition, so that slides started by recognising the target are not mistaken
    // for those of the tracking change.
    std::size_t mark = Mark("tween");
    Track("poster", TrackingState::Tracked);
    for (const std::string& line : shown) EXPECT_TRUE(Has(Since("tween", mark), line)) << line;

    mark = Mark("tween");
    Track("poster", TrackingState::Limited);
    EXPECT_TRUE(menu->mLostTracking);
    // Compares two booleans: without follow each line must be present, and with follow each must
    // be absent.
    for (const std::string& line : hidden) EXPECT_EQ(Has(Since("tween", mark), line), !follow) << line;
  }
}

TEST_F(VideoMenu, TheMenuStaysOutWhileAVideoDownloads) {
  Recognise("poster", CachedVideo("clip.mp4"));
  Track("poster", TrackingState::Tracked);
  video->download().downloading = true;
  const std::size_t mark = Mark("tween");
  // A plain frame with no new tracking event is enough to send the panels out, so the flag is
  // consulted while frames run and not only when the image is found or lost.
  host.Step();
  EXPECT_TRUE(Has(Since("tween", mark), "Canvas/MenuPanelUp position (-9, -199, 0) 0.4 0.5"));
  EXPECT_TRUE(Has(Since("tween", mark), "Canvas/MenuPanel2D position (1000, 243, 0) 0.4 0.5"));
  video->download().downloading = false;
}

}  // namespace
}  // namespace orvella
