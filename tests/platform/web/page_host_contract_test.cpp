// What any page engine behind a web view must do, checked through the web
// view the app uses. Each backend instantiates the suite with its maker.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/world.h"
#include "platform/net/http_client.h"
#include "platform/web/page_host.h"
#include "platform/web/simulated_page_host.h"
#include "platform/web/web_view.h"
#include "tests/platform/net/raw_http_server.h"
#include "tests/support/http_settle.h"
#include "tests/support/test_host.h"

namespace orvella::testing {
namespace {

using MakePageHost = std::unique_ptr<PageHost> (*)();

// A plain function, because the test parameter is a function pointer. The fixture calls it once
// per test, so no page engine is shared between tests.
std::unique_ptr<PageHost> MakeSimulatedPageHost() { return std::make_unique<SimulatedPageHost>(); }

// A scene on a world whose web views get their pages from the backend under test.
class PageHostContract : public ::testing::TestWithParam<MakePageHost> {
 protected:
  // The parameter is the maker, and the second pair of parentheses calls it. The services are
  // registered as raw pointers, so the fixture stays the owner and has to keep them alive as long
  // as the scene.
  PageHostContract() : backend(GetParam()()) {
    world().SetService<PageHost>(backend.get());
    world().SetService<HttpClient>(http.get());
    // Finished requests are handed over here, in the events phase of a frame, on the thread that
    // steps the host. A test therefore has to step to hear of a load.
    world().AddFrameHook(FramePhase::Events, [this] { http->DeliverCompleted(); });
    world().RegisterScene("Web", [](Scene&) {});
    world().LoadSceneNow("Web");
  }
  // The scene must end before the members go. They are destroyed in reverse order, the backend
  // first and then the client, and the web views in the scene still use both.
  ~PageHostContract() override { world().UnloadScene(); }

  World& world() { return host.world(); }

  // Records every event a view hears, with the thread it came on.
  void Watch(WebView& view) {
    view.AddPageErrorHandler([this](WebView&, int code, const std::string&) { Heard("error " + std::to_string(code)); });
    view.AddMessageHandler([this](WebView&, const WebViewMessage& m) { Heard("message " + m.rawMessage); });
  }
  // Takes note of an event on another thread instead of failing there, so a test can check the
  // flag once everything has come in.
  void Heard(const std::string& event) {
    heard.push_back(event);
    if (std::this_thread::get_id() != mainThread) offMainThread = true;
  }
  void Settle() {
    // A failed ASSERT leaves only this function, not the test that called it, so the test's own
    // checks still run afterwards.
    ASSERT_TRUE(Settled(*http));
    host.Step();
  }

  TestHost host{0.1};
  // Built from the world's journal and device, so it has to be declared after the host.
  std::unique_ptr<HttpClient> http = std::make_unique<HttpClient>(HttpSettings{}, world().journal(), world().device());
  std::unique_ptr<PageHost> backend;  // after the world's scene has ended: see the destructor
  std::vector<std::string> heard;
  // Member initialisers run on the thread that builds the fixture, which is also the one that
  // steps the frames.
  const std::thread::id mainThread = std::this_thread::get_id();
  bool offMainThread = false;
};

TEST_P(PageHostContract, ALoadedPageEndsTheLoadAndReportsNoError) {
  RawHttpServer peer("<html>page</html>");
  WebView& view = WebView::Create(*world().scene());
  Watch(view);
  view.Load(peer.Url("/page.html"));
  EXPECT_TRUE(view.loading());
  Settle();
  EXPECT_FALSE(view.loading());
  EXPECT_TRUE(heard.empty());
}

// The three loads are made back to back without a frame between them. An address of the app's own
// scheme ends as a message and the ftp address as an error. A later load must not swallow or
// overtake the events already on their way.
TEST_P(PageHostContract, EventsComeOnTheMainThreadInALaterFrameAndInOrder) {
  WebView& view = WebView::Create(*world().scene());
  Watch(view);
  view.Load("orvella://page?step=1");
  view.Load("ftp://127.0.0.1/page.html");
  view.Load("orvella://page?step=2");
  EXPECT_TRUE(heard.empty()) << "nothing is heard before Load returns";
  Settle();
  EXPECT_EQ(heard, (std::vector<std::string>{"message orvella://page?step=1", "error -1002",
                                             "message orvella://page?step=2"}));
  EXPECT_FALSE(offMainThread);
}

TEST_P(PageHostContract, AFailedLoadIsReportedWithTheCodeTheComponentsExpect) {
  // The device is offline, so the load fails for that reason, whether or not something listens at
  // the address.
  host.device().SetReachability(Reachability::None);
  WebView& view = WebView::Create(*world().scene());
  Watch(view);
  view.Load("http://127.0.0.1:9/page.html");
  Settle();
  EXPECT_EQ(heard, std::vector<std::string>{"error " + std::to_string(kPageErrorOffline)});
  EXPECT_FALSE(view.loading());
}

// One view has a load under way and the other a message waiting when the scene ends. Neither
// handler may be called afterwards, and the client must have no request left open.
TEST_P(PageHostContract, NothingReachesAViewThatHasGone) {
  RawHttpServer peer("late");
  WebView& loading = WebView::Create(*world().scene(), "Loading");
  WebView& messaging = WebView::Create(*world().scene(), "Messaging");
  for (WebView* view : {&loading, &messaging}) Watch(*view);
  // A page that loads well raises no event, so silence would prove nothing. Offline the load is
  // bound to fail, and an error would be heard if it still reached the view.
  host.device().SetReachability(Reachability::None);
  loading.Load(peer.Url("/page.html"));
  messaging.Load("orvella://page?a=1");
  world().UnloadScene();
  Settle();
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(http->InFlight(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Simulated, PageHostContract, ::testing::Values(&MakeSimulatedPageHost));

}  // namespace
}  // namespace orvella::testing
