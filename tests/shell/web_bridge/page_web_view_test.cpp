/*
 * Covers the helpers that create a page's web view, switch its frame between full screen and the
 * menu area, and react to page load errors. The tests work on the fixture's scene and read the
 * outcome from the view's own state, from the journal of web calls, or from the host's log. The
 * error tests pass callbacks that stand for a component's error panel and connection check.
 */
#include "shell/web_bridge/page_web_view.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/platform/web/web_view_fixture.h"

namespace orvella::testing {
namespace {

using ::testing::ElementsAre;

using PageWebViewTest = WebViewTest;

TEST_F(PageWebViewTest, SetUpGivesEveryViewTheAppsAgentAndTheChosenFrame) {
  LayoutRect& rectMenu = scene().CreateObject("rectMenu").Add<LayoutRect>();
  WebView& full = CreatePageWebView(scene(), {.doneButtonText = "Close"});
  // With a menu rectangle the view is tied to that rectangle from the start; without one, as
  // above, it covers the full screen. Either way it is created hidden until ShowPage is called.
  WebView& menu = CreatePageWebView(scene(), {.openLinksInWebView = true, .menuRect = &rectMenu});

  EXPECT_EQ(full.userAgent, "Orvella;android");
  EXPECT_EQ(full.spinnerText, "Loading...");
  EXPECT_EQ(full.toolbarDoneButtonText, "Close");
  EXPECT_EQ(full.referenceRect(), nullptr);
  EXPECT_EQ(full.frame(), (ScreenRect{0, 0, 1080, 1920}));
  EXPECT_FALSE(full.visible());
  EXPECT_EQ(menu.toolbarDoneButtonText, "");
  EXPECT_TRUE(menu.openLinksInWebView);
  EXPECT_EQ(menu.referenceRect(), &rectMenu);
}

TEST_F(PageWebViewTest, FramesSwitchBetweenFullScreenAndTheMenuArea) {
  LayoutRect& rectMenu = scene().CreateObject("rectMenu").Add<LayoutRect>();
  WebView& view = CreatePageWebView(scene(), {});
  UseMenuAreaFrame(view, &rectMenu, 300);
  EXPECT_EQ(rectMenu.offsetMax, (Vec2{0, 300}));
  UseMenuAreaFrame(view, &rectMenu, -250);
  UseFullScreenFrame(view);
  EXPECT_EQ(view.referenceRect(), nullptr);
  // The journal below has no entry for this call, so a null rectangle leaves the view in the
  // full-screen frame set before.
  UseMenuAreaFrame(view, nullptr, 100);  // a scene without a menu rectangle
  EXPECT_THAT(Journaled("web"), ElementsAre("webview1 create", "webview1 frame menu 300", "webview1 frame menu -250",
                                            "webview1 frame full"));
}

TEST_F(PageWebViewTest, PageErrorsByCode) {
  struct Case {
    int code;
    bool hidden;
    bool errorShown;
    bool checkStarted;
  };
  // Offline hides the page, shows the message and starts the check. An unknown host does the same
  // without the check. A timeout and a code with no rule of its own, here -999, leave the page
  // visible and are just logged.
  const Case cases[] = {
      {kPageErrorOffline, true, true, true},
      {kPageErrorHostNotFound, true, true, false},
      {kPageErrorTimedOut, false, false, false},
      {-999, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // A fresh view is shown in each round, so a hidden one afterwards is the handler's doing and
    // not left over from the previous case.
    WebView& view = CreatePageWebView(scene(), {});
    ShowPage(view);
    std::string shown;
    bool checking = false;
    // The log grows across the rounds, so the two lines expected from each error are looked up
    // from this starting point.
    const size_t logBefore = host.world().log().Lines().size();
    HandlePageError(host.world().log(), view, c.code, "Pagina non trovata",
                    {[&](const std::string& m) { shown = m; }, [&] { checking = true; }});
    EXPECT_EQ(!view.visible(), c.hidden);
    EXPECT_EQ(shown, c.errorShown ? "Pagina non trovata" : "");
    EXPECT_EQ(checking, c.checkStarted);
    const auto& log = host.world().log().Lines();
    ASSERT_EQ(log.size(), logBefore + 2);
    EXPECT_EQ(log[logBefore], "ATTENZIONE! - PROBLEMA DI RETE!!!!!");
    EXPECT_EQ(log[logBefore + 1], "Pagina non trovata - " + std::to_string(c.code));
  }
}

TEST_F(PageWebViewTest, AComponentWithoutAPanelOnlyHidesThePage) {
  WebView& view = CreatePageWebView(scene(), {});
  ShowPage(view);
  // Both callbacks are left empty here, so the handler has to test them before calling. The page
  // is still hidden.
  HandlePageError(host.world().log(), view, kPageErrorOffline, "offline", {});
  EXPECT_FALSE(view.visible());
}

}  // namespace
}  // namespace orvella::testing
