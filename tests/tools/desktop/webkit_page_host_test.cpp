// The WebKit page engine behind the desktop window's web views, on a real
// window (Xvfb when there is no display) against the content server.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/web/webkit/webkit_page_host.h"
#include "platform/web/web_view.h"
#include "tests/platform/net/unused_port.h"
#include "tests/support/content_server_host.h"
#include "tests/tools/desktop/x_display.h"

namespace orvella::testing {
namespace {

// The parser turns "&amp;" in the attribute into "&", so the message arrives as
// "idButton=goToAR&from=link".
constexpr const char* kLinkPage =
    "<!doctype html><html><body>"
    "<a id='go' href='orvella://page?idButton=goToAR&amp;from=link'>go</a>"
    "<a id='away' href='other.html' target='_blank'>away</a>"
    "</body></html>";

// The server is made by its member initializer, before the constructor's body runs, so the body
// can already ask it for its certificate and world. The handlers set in NewView add to one shared
// list, which keeps errors and messages in the order they came.
class WebKitPageHostTest : public ::testing::Test {
 protected:
  WebKitPageHostTest() {
    if (!InitGtkOnSomeDisplay()) return;
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    overlay_ = gtk_overlay_new();
    gtk_widget_set_size_request(overlay_, 540, 960);
    gtk_container_add(GTK_CONTAINER(window_), overlay_);
    gtk_widget_show_all(window_);
    MakePages(server_->certificate().caFile);
    // Views are created inside a scene, so an empty one is loaded first; NewView dereferences the
    // current scene.
    server_->world().RegisterScene("Web", [](Scene&) {});
    server_->world().LoadSceneNow("Web");
  }
  // Members are destroyed only after this body, so without the two resets the window would go
  // first, while views and page engine still used it. The window is null when GTK could not start.
  ~WebKitPageHostTest() override {
    server_.reset();  // its scene's views go before their page engine and window
    pages_.reset();
    if (window_) gtk_widget_destroy(window_);
  }

  // A second call destroys the earlier host while the world still points at it, until SetService
  // replaces the pointer. So call it again only before any view exists.
  void MakePages(const std::filesystem::path& authority) {
    pages_ = std::make_unique<WebKitPageHost>(WebKitPageSettings{overlay_, authority});
    world().SetService<PageHost>(pages_.get());
  }
  World& world() { return server_->world(); }

  WebView& NewView(const std::string& name = "WebView") {
    WebView& view = WebView::Create(*world().scene(), name);
    view.AddPageErrorHandler([this](WebView&, int code, const std::string&) { heard.push_back("error " + std::to_string(code)); });
    view.AddMessageHandler([this](WebView&, const WebViewMessage& m) { heard.push_back("message " + m.rawMessage); });
    return view;
  }
  // WebKit reports through GTK's event loop, which the server host's steps do not run by
  // themselves. Pumping before each check lets a load or message arrive, so that the condition can
  // become true.
  bool RunUntil(const std::function<bool()>& done) {
    return server_->host().RunUntil([&] {
      PumpGtk();
      return done();
    });
  }
  // A failed load also ends loading, so true here does not mean that the page arrived; the caller
  // looks at the heard list for errors. The page must be served before this is called.
  bool Loaded(WebView& view) {
    view.Load(server_->Url("/pages/links.html"));
    return RunUntil([&] { return !view.loading(); });
  }

  GtkWidget* window_ = nullptr;
  GtkWidget* overlay_ = nullptr;
  std::unique_ptr<WebKitPageHost> pages_;  // outlives the world's views
  std::unique_ptr<ContentServerHost> server_ = std::make_unique<ContentServerHost>();
  std::vector<std::string> heard;
};

TEST_F(WebKitPageHostTest, APageSendsItsMessagesThroughTheMessageSchemeAndStaysWhereItIs) {
  server_->Serve("/pages/links.html", kLinkPage);
  WebView& view = NewView();
  view.Show();
  ASSERT_TRUE(Loaded(view));
  // The streamed text is evaluated only when the check fails, and then the list has a first entry.
  EXPECT_TRUE(heard.empty()) << heard.front();
  const std::string page = pages_->PageAddress(view);
  EXPECT_NE(page.find("/pages/links.html"), std::string::npos) << page;

  pages_->RunScript(view, "document.getElementById('go').click()");
  ASSERT_TRUE(RunUntil([&] { return !heard.empty(); }));
  // The second message comes from a script's navigation rather than a clicked link; both must be
  // caught before the page is left.
  pages_->RunScript(view, "location.href = 'orvella://page?isGoAR=true'");
  ASSERT_TRUE(RunUntil([&] { return heard.size() == 2; }));
  EXPECT_EQ(heard, (std::vector<std::string>{"message orvella://page?idButton=goToAR&from=link",
                                             "message orvella://page?isGoAR=true"}));
  // A link to a second window opens none; the page stays.
  pages_->RunScript(view, "document.getElementById('away').click()");
  // Nothing is expected to happen, so there is no condition to wait for. A fixed number of steps
  // gives a wrong navigation time to show.
  server_->host().Step(10);
  PumpGtk();
  EXPECT_EQ(pages_->PageAddress(view), page);
}

TEST_F(WebKitPageHostTest, FailedLoadsGiveTheCodesTheAppExpects) {
  struct Case {
    std::string url;
    int code;
  };
  // None of these needs an outside server: names under ".invalid" are reserved never to resolve,
  // the loopback port has no listener, and the last address fails on its scheme.
  const std::vector<Case> cases = {
      {"https://nowhere.invalid/page.html", kPageErrorHostNotFound},
      {"http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "/page.html", kPageErrorCannotConnect},
      {"ftp://127.0.0.1/page.html", kPageErrorUnsupportedAddress},
  };
  for (const Case& c : cases) {
    heard.clear();
    WebView& view = NewView();
    view.Load(c.url);
    ASSERT_TRUE(RunUntil([&] { return !heard.empty(); })) << c.url;
    EXPECT_EQ(heard, std::vector<std::string>{"error " + std::to_string(c.code)}) << c.url;
    EXPECT_FALSE(view.loading());
  }
  heard.clear();
  // The server still runs and the address is a good one, so the offline code must come from the
  // device's reachability and not from a failed connection.
  server_->host().device().SetReachability(Reachability::None);
  WebView& offline = NewView();
  offline.Load(server_->Url("/pages/links.html"));
  ASSERT_TRUE(RunUntil([&] { return !heard.empty(); }));
  EXPECT_EQ(heard, std::vector<std::string>{"error " + std::to_string(kPageErrorOffline)});
}

TEST_F(WebKitPageHostTest, AServerWhoseCertificateTheAppDoesNotTrustCannotBeReached) {
  server_->Serve("/pages/links.html", kLinkPage);
  // This replaces the host made in the constructor, before the test creates a view.
  MakePages({});  // the system's authorities only: the server's own one is unknown
  WebView& view = NewView();
  view.Load(server_->Url("/pages/links.html"));
  ASSERT_TRUE(RunUntil([&] { return !heard.empty(); }));
  // A refused certificate gives the same code as a port where nobody listens.
  EXPECT_EQ(heard, std::vector<std::string>{"error " + std::to_string(kPageErrorCannotConnect)});
}

// The order of showing counts, not the order of creation: First is made before Second but shown
// after it. Hidden was shown last of all, yet is passed over because it is hidden again.
TEST_F(WebKitPageHostTest, BackClosesThePageShownLastAndOnlyAVisibleOne) {
  EXPECT_FALSE(pages_->RequestCloseOfTopPage());
  WebView& first = NewView("First");
  WebView& second = NewView("Second");
  WebView& hidden = NewView("Hidden");
  second.Show();
  first.Show();
  hidden.Show();
  hidden.Hide();
  // The id is copied while the view exists. Once closed, the reference may dangle, so the journal
  // is searched instead of asking first.closed().
  const std::string closing = first.id() + " close";  // a closed view goes with its object
  ASSERT_TRUE(pages_->RequestCloseOfTopPage());
  ASSERT_TRUE(RunUntil([&] { return world().journal().Contains("web", closing); }));
  EXPECT_FALSE(second.closed());
  EXPECT_FALSE(hidden.closed());
}

TEST_F(WebKitPageHostTest, NothingReachesAViewThatHasGone) {
  server_->Serve("/pages/links.html", kLinkPage);
  WebView& loading = NewView("Loading");
  WebView& messaging = NewView("Messaging");
  loading.Load(server_->Url("/pages/links.html"));
  messaging.Load("orvella://page?a=1");
  // The scene goes before GTK is pumped, with one page load and one message under way. Both
  // references are dead from here on.
  world().UnloadScene();
  server_->host().Step(30);
  // The pump lets late WebKit events arrive, and the steps after it give anything those events
  // queued in the world a chance to run.
  PumpGtk();
  server_->host().Step(30);
  EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace orvella::testing
