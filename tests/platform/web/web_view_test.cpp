/*
 * Drives web views in a simulated world and checks what other code can observe of them: lines in
 * the "web" journal, the visible page on top, and the handlers that are called. A test creates its
 * views in the fixture's scene, then plays the part of the page or the user through pages(). Some
 * effects are immediate and others are due only in a later frame, so host.Step() stands between an
 * action and such a check.
 */
#include "platform/web/web_view.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/platform/web/web_view_fixture.h"

namespace orvella::testing {
namespace {

using ::testing::ElementsAre;

// Journal ids count the views in order of creation, so the one named "Page" is webview2 while its
// name goes to the scene object. The frame lines show three sources in turn: no setting gives
// "full", the menu rectangle gives its -250 offset, and once that is cleared the explicit frame
// gives 10 20 300 400.
TEST_F(WebViewTest, OperationsAreJournaledUnderTheViewsName) {
  WebView& first = WebView::Create(scene());
  WebView& view = WebView::Create(scene(), "Page");
  LayoutRect& menu = scene().CreateObject("rectMenu").Add<LayoutRect>();

  view.ApplyFrame();
  menu.offsetMax = {0, -250};
  view.SetReferenceRect(&menu);
  view.ApplyFrame();
  view.SetReferenceRect(nullptr);
  view.SetFrame({10, 20, 300, 400});
  view.ApplyFrame();
  // The journal shows the first argument as "shown" and the third as "top"; the other two leave no
  // trace in these lines.
  view.SetToolbar(true, false, false, false);
  view.SetToolbar(false, false, true, false);
  view.Show();
  view.Hide(true, WebViewEdge::Bottom, 0.2);
  view.ClearCache();

  EXPECT_EQ(scene().Find("Page"), &view.sceneObject());
  EXPECT_EQ(first.id(), "webview1");
  EXPECT_THAT(Journaled("web"),
              ElementsAre("webview1 create", "webview2 create", "webview2 frame full", "webview2 frame menu -250",
                          "webview2 frame 10 20 300 400", "webview2 toolbar shown=true top=false",
                          "webview2 toolbar shown=false top=true", "webview2 show", "webview2 hide",
                          "webview2 clean-cache"));
}

TEST_F(WebViewTest, ShownOnTopIsTheVisibleViewShownLast) {
  WebView& a = WebView::Create(scene(), "A");
  WebView& b = WebView::Create(scene(), "B");
  EXPECT_EQ(pages().ShownOnTop(), nullptr);
  a.Show();
  b.Show();
  EXPECT_EQ(pages().ShownOnTop(), &b);
  a.Show();  // brought to the front again
  EXPECT_EQ(pages().ShownOnTop(), &a);
  a.Hide();
  EXPECT_EQ(pages().ShownOnTop(), &b);
  // No handler objects, so b closes; a is still hidden from before, which leaves nothing on top.
  pages().RequestClose(b);
  EXPECT_EQ(pages().ShownOnTop(), nullptr);
}

TEST_F(WebViewTest, CloseNeedsEveryHandlersConsent) {
  WebView& keeper = WebView::Create(scene(), "Keeper");
  SeenEvents seen;
  seen.Watch(keeper, /*mayClose=*/false);
  // Added after the refusing handler, so a view that heeded just the last answer would close here.
  keeper.AddShouldCloseHandler([](WebView&) { return true; });
  keeper.Show();
  pages().RequestClose(keeper);
  host.Step();
  EXPECT_EQ(seen.closeRequests, 1);
  EXPECT_FALSE(keeper.closed());
  EXPECT_NE(scene().Find("Keeper"), nullptr);
  EXPECT_EQ(pages().ShownOnTop(), &keeper);

  WebView& plain = WebView::Create(scene(), "Plain");  // no handler: closes
  pages().RequestClose(plain);
  // The view counts as closed at once, but its scene object is looked for only after a frame has
  // run.
  EXPECT_TRUE(plain.closed());
  host.Step();
  EXPECT_EQ(scene().Find("Plain"), nullptr);
  EXPECT_TRUE(world().journal().Contains("web", "webview2 close"));
  EXPECT_FALSE(world().journal().Contains("web", "webview1 close"));
}

TEST_F(WebViewTest, RemovedHandlersAreNotCalled) {
  WebView& view = WebView::Create(scene());
  int calls = 0;
  const auto id = view.AddMessageHandler([&](WebView&, const WebViewMessage&) { ++calls; });
  // Removes the counter while the first message is still being delivered. The counter was added
  // first and has already run, so the total stays at 1; the second message removes an id that is
  // already gone.
  view.AddMessageHandler([&](WebView& v, const WebViewMessage&) { v.RemoveHandler(id); });
  pages().PageSendsMessage(view, "a=1");
  pages().PageSendsMessage(view, "a=2");
  EXPECT_EQ(calls, 1);
}

TEST_F(WebViewTest, PageMessagesReachTheHandlersInsteadOfNavigating) {
  WebView& view = WebView::Create(scene());
  SeenEvents seen;
  seen.Watch(view);
  pages().PageSendsMessage(view, "idButton=goToAR&isGoAR=true");
  pages().PageNavigates(view, "orvella://page?Keyword3D=sedia");
  ASSERT_EQ(seen.messages.size(), 2u);
  EXPECT_EQ(seen.messages[0].Find("idButton"), "goToAR");
  EXPECT_EQ(seen.messages[1].Find("Keyword3D"), "sedia");
  // The second message came as a navigation, yet the view neither takes over the address nor sends
  // a request.
  EXPECT_EQ(view.url(), "");
  EXPECT_TRUE(Journaled("http").empty());
}

TEST_F(WebViewTest, LoadingAMessageAddressDeliversItInTheNextFrame) {
  WebView& view = WebView::Create(scene());
  SeenEvents seen;
  seen.Watch(view);
  view.Load("orvella://page?isGoAR=true");
  EXPECT_TRUE(seen.messages.empty()) << "the caller's next statements run first";
  host.Step();
  ASSERT_EQ(seen.messages.size(), 1u);
  EXPECT_EQ(seen.messages[0].Find("isGoAR"), "true");
}

TEST_F(WebViewTest, AViewMadeWhileItsSceneIsBuiltTakesHandlersAtOnce) {
  SeenEvents seen;
  // The handlers are added inside the scene's builder, before loading has finished, and must still
  // be there afterwards.
  world().RegisterScene("Built", [&](Scene& s) { seen.Watch(WebView::Create(s, "Built")); });
  world().LoadSceneNow("Built");
  host.Step();
  WebView& view = *scene().Find("Built")->ComponentOf<WebView>();
  pages().PageSendsMessage(view, "a=1");
  EXPECT_EQ(seen.messages.size(), 1u);
  EXPECT_THAT(Journaled("web"), ElementsAre("webview1 create"));
}

TEST_F(WebViewTest, AutomaticMediaStartIsOneSettingForAllViewsOfAWorld) {
  EXPECT_FALSE(WebView::AutomaticMediaStart(world()));
  WebView::SetAutomaticMediaStart(world(), true);
  EXPECT_TRUE(WebView::AutomaticMediaStart(world()));
  // A second world in the same process keeps the default, so the setting belongs to the world and
  // is not a process-wide global.
  TestHost other;
  EXPECT_FALSE(WebView::AutomaticMediaStart(other.world()));
}

}  // namespace
}  // namespace orvella::testing
