/*
 * Loads pages through a web view and checks what becomes of them: the page text, the errors its
 * handlers hear, the requests the server saw and the journal. Handlers are attached before Load,
 * and because results arrive only while frames are stepped, most tests then call Settle, which
 * waits for the client and steps once. Getting an answer, whatever its status, counts as a page,
 * while getting none becomes a page error with a code of its own.
 */
#include <gtest/gtest.h>

#include "platform/web/web_view.h"
#include "tests/platform/net/raw_http_server.h"
#include "tests/platform/net/unused_port.h"
#include "tests/platform/web/web_view_fixture.h"

namespace orvella::testing {
namespace {

TEST_F(WebViewTest, LoadFetchesThePageWithTheViewsUserAgent) {
  RawHttpServer peer("<html>menu</html>");
  WebView& view = WebView::Create(scene());
  SeenEvents seen;
  seen.Watch(view);
  // Set before Load, since the request is sent with the agent the view has by then.
  view.userAgent = "Orvella;android";
  view.Load(peer.Url("/menu.html"));
  EXPECT_TRUE(view.loading());
  Settle();

  EXPECT_FALSE(view.loading());
  EXPECT_EQ(pages().PageText(view), "<html>menu</html>");
  EXPECT_TRUE(seen.errors.empty());
  ASSERT_EQ(peer.Requests().size(), 1u);
  const RawRequest request = peer.Requests()[0];
  EXPECT_EQ(request.requestLine, "GET /menu.html HTTP/1.1");
  // Stays false if the header is missing and also if it carries another value, so the one check
  // below covers both.
  bool agentSent = false;
  for (const auto& [name, value] : request.headers)
    if (name == "User-Agent") agentSent = value == "Orvella;android";
  EXPECT_TRUE(agentSent);
  EXPECT_TRUE(world().journal().Contains("web", "webview1 load " + peer.Url("/menu.html")));
}

TEST_F(WebViewTest, TheSchemeOfAPageAddressIsReadWithoutRegardToCase) {
  RawHttpServer peer("<html>site</html>");
  const std::string url = "HTTP" + peer.Url("/site.html").substr(std::string("http").size());
  WebView& view = WebView::Create(scene());
  SeenEvents seen;
  seen.Watch(view);
  view.Load(url);
  Settle();
  EXPECT_TRUE(seen.errors.empty());
  EXPECT_EQ(pages().PageText(view), "<html>site</html>");
}

// The server did answer, so the body of its 404 reply is shown like any other page and no error
// handler runs.
TEST_F(WebViewTest, AServerErrorPageIsStillAPage) {
  RawHttpServer peer("missing", "404 Not Found");
  WebView& view = WebView::Create(scene());
  SeenEvents seen;
  seen.Watch(view);
  view.Load(peer.Url("/gone.html"));
  Settle();
  EXPECT_TRUE(seen.errors.empty());
  EXPECT_EQ(pages().PageText(view), "missing");
}

TEST_F(WebViewTest, LoadFailuresBecomePageErrorsInALaterFrame) {
  struct Case {
    const char* name;
    std::string url;
    bool offline;
    int code;
  };
  const Case cases[] = {
      {"offline device", "http://127.0.0.1:9/page.html", true, kPageErrorOffline},
      // A reserved name: refused at once, no name server is asked.
      {"unknown host", "https://pages.orvella.invalid/onboarding.html", false, kPageErrorHostNotFound},
      {"nobody listening", UnreachableUrl("/page.html"), false, kPageErrorCannotConnect},
      {"not a web address", "ftp://127.0.0.1/page.html", false, kPageErrorUnsupportedAddress},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set in each pass because the device keeps its state: the first case goes offline, and the
    // others would then fail with the offline code too.
    host.device().SetReachability(c.offline ? Reachability::None : Reachability::LocalNetwork);
    // A new view for each case, so the single error counted below can only come from this load.
    WebView& view = WebView::Create(scene());
    SeenEvents seen;
    seen.Watch(view);
    view.Load(c.url);
    EXPECT_TRUE(seen.errors.empty()) << "reported during Load";
    Settle();
    ASSERT_EQ(seen.errors.size(), 1u);
    EXPECT_EQ(seen.errors[0].first, c.code);
    EXPECT_FALSE(seen.errors[0].second.empty());
  }
}

// The first address would give a connection error if its load were left to run, so hearing no
// error shows that it was dropped. The extra frame after Settle gives a late one the chance to
// turn up.
TEST_F(WebViewTest, ANewLoadDropsTheOneRunning) {
  RawHttpServer peer("second");
  WebView& view = WebView::Create(scene());
  SeenEvents seen;
  seen.Watch(view);
  view.Load(UnreachableUrl("/first.html"));
  view.Load(peer.Url("/second.html"));
  Settle();
  host.Step();
  EXPECT_TRUE(seen.errors.empty());
  EXPECT_EQ(pages().PageText(view), "second");
  EXPECT_EQ(view.url(), peer.Url("/second.html"));
  EXPECT_TRUE(world().journal().Contains("http", "first.html -> cancelled"));
}

// The view is shown and has just been given two loads, one to a page while the device is offline
// and one of the app's own scheme. Ending the scene has to silence its error handler, take it off
// the screen and leave no request open in the client.
TEST_F(WebViewTest, AViewThatEndsWithItsSceneHearsNothingMore) {
  RawHttpServer peer("late");
  WebView& view = WebView::Create(scene());
  bool heard = false;
  view.AddPageErrorHandler([&](WebView&, int, const std::string&) { heard = true; });
  host.device().SetReachability(Reachability::None);
  view.Load(peer.Url("/page.html"));
  view.Load("orvella://page?a=1");
  view.Show();
  world().UnloadScene();
  host.Step();
  EXPECT_FALSE(heard);
  EXPECT_EQ(pages().ShownOnTop(), nullptr);
  EXPECT_EQ(http->InFlight(), 0u);
}

}  // namespace
}  // namespace orvella::testing
