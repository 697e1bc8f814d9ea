/*
 * Runs the home scene's launcher against a real local HTTP server that serves both the settings
 * document and the onboarding page it points to. A test loads the scene, waits for a settings
 * fetch, lets the page delay pass and then looks at the web view, the error panel, the journal and
 * the loaded scenes. Simulated time moves only when the host is stepped, whereas the HTTP traffic
 * runs in real time, so the helpers wait for requests to settle before stepping on. What the
 * server answers and which panel parts are wired must be chosen before the scene starts.
 */
#include "shell/home/browser_instance.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <mutex>

#include "platform/engine/scene_object.h"
#include "platform/net/http_client.h"
#include "platform/ui/label.h"
#include "platform/web/web_view.h"
#include "tests/platform/net/server_thread.h"
#include "tests/shell/settings_test_text.h"
#include "tests/support/http_settle.h"
#include "tests/support/network_recheck_rhythm.h"
#include "tests/support/test_host.h"

namespace orvella::testing {
namespace {

using ::testing::ElementsAre;

// The word URL between the tags is a marker that Serve replaces with the page's address, since the
// server's address is known only once it runs.
constexpr const char* kOnboarding = "<PathForMedia>/Quiv1/Orvella</PathForMedia><PageControlURL>URL</PageControlURL>";

// Serves the settings document, whose onboarding address points back at this
// server, and the onboarding page.
class HomeContent {
 public:
  HomeContent() {
    server_.Get("/media/Appsettings/Orvella/v1/AppSettings.xml", [this](const httplib::Request&, httplib::Response& r) {
      // The handler runs on the server's side while a test may be calling Serve, so the document
      // and its status are read under the lock as a pair.
      std::lock_guard lock(mutex_);
      r.status = status_;
      r.set_content(document_, "application/xml");
    });
    server_.Get("/pages/onboarding.html", [](const httplib::Request&, httplib::Response& r) {
      r.set_content("<a href=\"orvella://page?idButton=goToAR\">AR</a>", "text/html");
    });
    // The server starts after its routes are set, and before Serve, which asks the thread for the
    // page's address.
    thread_ = std::make_unique<ServerThread>(server_);
    Serve({kOnboarding});
  }

  std::string BaseUrl() const { return thread_->Url(""); }
  std::string PageUrl() const { return thread_->Url("/pages/onboarding.html"); }
  // Entries of the document; "URL" stands for the onboarding page's address.
  void Serve(std::vector<std::string> entries, int status = 200) {
    // The search includes the brackets, so the letters URL inside the tag name PageControlURL do
    // not match. The replacement starts one past the ">" and covers the three letters.
    for (std::string& entry : entries)
      if (auto at = entry.find(">URL<"); at != std::string::npos) entry.replace(at + 1, 3, PageUrl());
    std::lock_guard lock(mutex_);
    document_ = SettingsDocumentText(entries);
    status_ = status;
  }

 private:
  std::mutex mutex_;
  std::string document_;
  int status_ = 200;
  httplib::Server server_;
  std::unique_ptr<ServerThread> thread_;  // last: stopped before what its handlers use
};

class BrowserInstanceTest : public ::testing::Test {
 protected:
  BrowserInstanceTest() {
    world().SetService<HttpClient>(http.get());
    // Finished requests are handed over in the frame's event phase, so an answer takes effect only
    // when the host steps.
    world().AddFrameHook(FramePhase::Events, [this] { http->DeliverCompleted(); });
    // The builder runs at each load of the scene and reads the fixture's switches then. A change
    // to them counts from the next Start.
    world().RegisterScene("Home", [this](Scene& scene) {
      launcher = &scene.CreateObject("HomeManager").Add<BrowserInstance>(content.BaseUrl());
      SceneObject& layer = scene.CreateObject("errorPanelLayer");
      // The layer waits off to the side at x = 2160. Showing an error brings it to zero and
      // closing puts it back, so both places are checked.
      layer.transform().SetPosition({2160, 0, 0});
      SceneObject& panel = scene.CreateObject("errorPanel", &layer);
      panel.SetActiveFlag(false);
      // The panel object exists in the scene either way. The switch decides only whether the
      // launcher knows of it.
      if (withPanel) launcher->errorPanel = &panel;
      if (withLabel) launcher->errorLabel = &scene.CreateObject("errorLabel", &panel).Add<Label>();
      launcher->PageControlToOpen = presetPage;
    });
    // Empty scenes, there so that the launcher has something to load when it leaves the home
    // scene.
    world().RegisterScene("Main", [](Scene&) {});
    world().RegisterScene("GroundPlane", [](Scene&) {});
  }
  // The client is declared after the host and so is destroyed before it. Unloading the scene here
  // ends the launcher while the client still exists.
  ~BrowserInstanceTest() override { world().UnloadScene(); }

  World& world() { return host.world(); }
  std::vector<std::string> Journaled(const std::string& channel) { return world().journal().Texts(channel); }
  bool Loaded(const std::string& scene) { return world().journal().Contains("scene", "load " + scene); }
  // Whether a journal entry from `mark` on is of `channel` and holds `text`.
  bool Since(size_t mark, const std::string& channel, const std::string& text) {
    const auto& entries = world().journal().Entries();
    for (size_t i = mark; i < entries.size(); ++i)
      if (entries[i].channel == channel && entries[i].text.find(text) != std::string::npos) return true;
    return false;
  }

  void Start() {
    world().LoadSceneNow("Home");
    host.Step();
  }
  // Steps to the next fetch; its answer is delivered and applied.
  void NextFetch() {
    // The launcher starts its fetches by itself, so this steps until one is under way. A failed
    // assertion here leaves only the helper, not the calling test.
    ASSERT_TRUE(host.RunUntil([this] { return http->InFlight() > 0; }));
    ASSERT_TRUE(Settled(*http));
    host.Step(2);
  }
  // Lets the page load finish.
  void Settle() {
    ASSERT_TRUE(Settled(*http));
    host.Step();
  }
  // Starts, receives the first document and shows the onboarding page.
  void ShowOnboarding() {
    Start();
    NextFetch();
    // The page is loaded one second after the document arrives. The request then has to settle as
    // well.
    host.Advance(1.0);
    Settle();
    ASSERT_TRUE(launcher->webView->visible());
  }
  SceneObject& panel() { return *world().scene()->Find("errorPanelLayer/errorPanel", true); }
  Vec3 layerPosition() { return world().scene()->Find("errorPanelLayer")->transform().position(); }

  HomeContent content;
  TestHost host{0.05};
  // Takes the journal and the device from the host's world, so the host must be declared first.
  std::unique_ptr<HttpClient> http = std::make_unique<HttpClient>(HttpSettings{}, world().journal(), world().device());
  BrowserInstance* launcher = nullptr;
  bool withPanel = true;
  bool withLabel = true;
  std::string presetPage;
};

TEST_F(BrowserInstanceTest, FirstFrameSetsUpAHiddenFullScreenWebView) {
  Start();
  ASSERT_NE(launcher->webView, nullptr);
  const WebView& view = *launcher->webView;
  EXPECT_EQ(view.userAgent, "Orvella;android");
  EXPECT_EQ(view.spinnerText, "Loading...");
  EXPECT_EQ(view.toolbarDoneButtonText, "Close");
  // Without a reference rectangle the view covers the full screen.
  EXPECT_EQ(view.referenceRect(), nullptr);
  EXPECT_FALSE(view.visible());
  EXPECT_TRUE(WebView::AutomaticMediaStart(world()));
}

TEST_F(BrowserInstanceTest, OnboardingPageShowsOneSecondAfterTheFirstDocument) {
  Start();
  NextFetch();
  EXPECT_EQ(launcher->PageControlToOpen, content.PageUrl());
  EXPECT_EQ(launcher->PathForMedia, "/Quiv1/Orvella");
  const double arrived = world().time().time;
  // 0.9 s is still too early and 1.05 s is past the one second delay.
  host.Advance(0.9);
  EXPECT_FALSE(world().journal().Contains("web", "show"));
  host.Advance(0.15);
  EXPECT_THAT(Journaled("web"), ElementsAre("webview1 create", "webview1 load " + content.PageUrl(), "webview1 show"));
  // The last entry is the "show" line. The tolerance is slightly more than one frame of 0.05 s.
  EXPECT_NEAR(world().journal().Entries().back().time - arrived, 1.0, 0.06);
  Settle();
  EXPECT_EQ(host.pages().PageText(*launcher->webView), "<a href=\"orvella://page?idButton=goToAR\">AR</a>");
}

TEST_F(BrowserInstanceTest, HidePagePreferenceDecidesOnEveryDocument) {
  struct Case {
    const char* value;
    bool straightToMain;
  };
  // An unset or empty value and the exact text "FALSE" keep the onboarding page. Other text skips
  // it, even "false" in small letters.
  const Case cases[] = {{nullptr, false}, {"", false}, {"FALSE", false}, {"TRUE", true}, {"yes", true}, {"false", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(no value)");
    if (c.value)
      world().prefs().Write("ORVELLAHIDEPC", c.value);
    else
      world().prefs().Erase("ORVELLAHIDEPC");
    // The journal runs on over the cases, so the mark keeps a line from an earlier case from
    // counting.
    const size_t mark = world().journal().Entries().size();
    Start();
    NextFetch();
    host.Advance(1.1);
    EXPECT_EQ(Since(mark, "scene", "load Main"), c.straightToMain);
    EXPECT_EQ(Since(mark, "web", " show"), !c.straightToMain);
  }
}

TEST_F(BrowserInstanceTest, ADocumentWithoutAnOnboardingAddressShowsNoPage) {
  presetPage = "https://preset.invalid/onboarding.html";
  content.Serve({"<PathForMedia>/Quiv2</PathForMedia>"});
  Start();
  NextFetch();
  EXPECT_EQ(launcher->PageControlToOpen, "") << "an absent address replaces the preset one";
  EXPECT_EQ(launcher->PathForMedia, "/Quiv2");
  host.Advance(2);
  EXPECT_THAT(Journaled("web"), ElementsAre("webview1 create"));
}

TEST_F(BrowserInstanceTest, TheShownPageIsLoadedAndShownAgainAfterEachRefresh) {
  ShowOnboarding();
  for (int refresh = 0; refresh < 2; ++refresh) {
    // Nothing is triggered here: the launcher's own periodic refresh brings the next document.
    NextFetch();
    host.Advance(1.1);
    Settle();
  }
  std::vector<std::string> loads;
  for (const std::string& line : Journaled("web"))
    if (line.find(" load ") != std::string::npos) loads.push_back(line);
  // One load from the first showing and one from each of the two refreshes.
  EXPECT_EQ(loads.size(), 3u);
  EXPECT_FALSE(Loaded("Main"));
}

TEST_F(BrowserInstanceTest, AFailedFetchShowsNothing) {
  // Zero is no HTTP status but selects the offline case. It comes last because the network is not
  // switched back on within the loop.
  for (int status : {500, 0}) {
    SCOPED_TRACE(status);
    if (status == 0)
      host.device().SetReachability(Reachability::None);
    else
      content.Serve({kOnboarding}, status);
    Start();
    NextFetch();
    host.Advance(1.5);
    EXPECT_FALSE(launcher->fetcher.downloadEnded());
    EXPECT_FALSE(world().journal().Contains("web", "show"));
    EXPECT_FALSE(Loaded("Main"));
    world().UnloadScene();
  }
}

TEST_F(BrowserInstanceTest, OnboardingMessagesOpenTheirScenes) {
  struct Case {
    const char* query;
    const char* scene;  // nullptr: nothing happens
    bool toolbarHidden;
  };
  // Names and values must match exactly in case: "isGoAR=TRUE" and "IdButton" have no effect.
  const Case cases[] = {
      {"isGoAR=true", "Main", false},
      {"idButton=goToAR", "Main", true},
      {"idButton=goToPlacement", "GroundPlane", true},
      {"isGoAR=TRUE", nullptr, false},
      {"idButton=goToHome", nullptr, false},
      {"IdButton=goToAR", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    ShowOnboarding();
    const size_t mark = world().journal().Entries().size();
    // Taken before the step: a scene load ends the launcher and its view.
    const std::string view = "web " + launcher->webView->id();
    host.pages().PageSendsMessage(*host.pages().ShownOnTop(), c.query);
    host.Step();
    std::vector<std::string> effects;
    for (size_t i = mark; i < world().journal().Entries().size(); ++i) {
      const auto& e = world().journal().Entries()[i];
      if (e.channel == "web" || e.channel == "scene") effects.push_back(e.channel + " " + e.text);
    }
    if (!c.scene) {
      EXPECT_TRUE(effects.empty());
    } else if (c.toolbarHidden) {
      // The order matters: the view is put away before the scene load that ends it.
      EXPECT_THAT(effects, ElementsAre(view + " toolbar shown=false top=true", view + " hide",
                                       std::string("scene load ") + c.scene));
    } else {
      EXPECT_THAT(effects, ElementsAre(view + " hide", std::string("scene load ") + c.scene));
    }
  }
}

TEST_F(BrowserInstanceTest, OfflinePageErrorShowsThePanelUntilTheNetworkIsBack) {
  ShowOnboarding();
  host.device().SetReachability(Reachability::None);
  launcher->webView->Load(content.PageUrl());
  Settle();
  EXPECT_FALSE(launcher->webView->visible());
  EXPECT_TRUE(panel().activeFlag());
  EXPECT_EQ(layerPosition(), Vec3::Zero());
  const std::string shown = panel().ComponentInChildren<Label>(true)->text();
  EXPECT_FALSE(shown.empty());
  EXPECT_TRUE(world().log().Contains("ATTENZIONE! - PROBLEMA DI RETE!!!!!"));
  EXPECT_TRUE(world().log().Contains(shown + " - -1009"));

  host.Advance(25);
  EXPECT_TRUE(panel().activeFlag()) << "still offline";
  host.device().SetReachability(Reachability::CarrierData);
  // Rechecks are ten seconds apart, so this span contains one wherever the last one fell. Carrier
  // data is enough to count as being back.
  host.Advance(10);
  EXPECT_FALSE(panel().activeFlag());
  EXPECT_EQ(layerPosition(), (Vec3{2160, 0, 0}));
  EXPECT_FALSE(launcher->HasPendingCall("CheckNetwork"));
  EXPECT_FALSE(launcher->webView->visible()) << "closing the panel does not bring the page back";
}

TEST_F(BrowserInstanceTest, OfflinePageErrorRechecksTheNetworkAfterOneSecondThenEveryTenSeconds) {
  Start();
  // The launcher can be used again for each case, as a closed panel leaves no recheck pending.
  for (const RecheckCase& c : RecheckCases(1)) {
    SCOPED_TRACE(::testing::Message() << "network back after " << c.networkBack << " s");
    // The first function raises the offline error and the second reads whether the panel is up.
    // The result is the time until it closes, given when the network returned.
    const double closed = SecondsUntilPanelClosed(
        host, [this] { host.pages().ReportPageError(*launcher->webView, -1009, "The Internet connection appears to be offline."); },
        [this] { return panel().activeFlag(); }, c.networkBack);
    EXPECT_NEAR(closed, c.panelClosed, kRecheckTolerance);
    EXPECT_FALSE(launcher->HasPendingCall("CheckNetwork"));
  }
}

TEST_F(BrowserInstanceTest, HostNotFoundLeavesThePanelUntilTheUserClosesIt) {
  ShowOnboarding();
  host.pages().ReportPageError(*launcher->webView, -1003, "Host not found");
  EXPECT_FALSE(launcher->webView->visible());
  EXPECT_TRUE(panel().activeFlag());
  // Thirty seconds would hold several rechecks if any were planned, and the device is online
  // throughout. The panel still stays, as this error is ended by the user alone.
  host.Advance(30);
  EXPECT_TRUE(panel().activeFlag());
  EXPECT_FALSE(launcher->HasPendingCall("CheckNetwork"));
  launcher->OnErrorDialogClose();
  EXPECT_FALSE(panel().activeFlag());
}

TEST_F(BrowserInstanceTest, OtherPageErrorsAreOnlyLogged) {
  ShowOnboarding();
  host.pages().ReportPageError(*launcher->webView, -1001, "Timed out");
  EXPECT_TRUE(launcher->webView->visible());
  EXPECT_FALSE(panel().activeFlag());
  EXPECT_TRUE(world().log().Contains("Timed out - -1001"));
}

TEST_F(BrowserInstanceTest, ErrorPanelPartsMissingFromTheScene) {
  // Set before Start, because the scene builder wires the label while loading.
  withLabel = false;
  Start();
  launcher->ShowError("Nessuna rete");
  EXPECT_TRUE(panel().activeFlag()) << "shown without new text";
  world().UnloadScene();

  withPanel = false;
  Start();
  launcher->ShowError("Nessuna rete");
  launcher->OnErrorDialogClose();
  // The launcher has no panel to act on, so the panel in the scene and its layer must both be
  // untouched.
  EXPECT_FALSE(panel().activeFlag());
  EXPECT_EQ(layerPosition(), (Vec3{2160, 0, 0}));
}

TEST_F(BrowserInstanceTest, ClosingThePageHidesItAndKeepsTheView) {
  ShowOnboarding();
  host.pages().RequestClose(*launcher->webView);
  // The close request is answered within this frame. The view is hidden but not closed, so the
  // same one can be shown again.
  host.Step();
  EXPECT_FALSE(launcher->webView->closed());
  EXPECT_FALSE(launcher->webView->visible());
  EXPECT_FALSE(launcher->webView->toolbarShown());
  EXPECT_NE(world().scene()->Find("WebView"), nullptr);
  EXPECT_FALSE(Loaded("Main"));
}

}  // namespace
}  // namespace orvella::testing
