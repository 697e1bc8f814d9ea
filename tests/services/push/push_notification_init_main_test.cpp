// The push component against a stand-in push web service: the start and
// the polling rhythm, the button each status reply shows, the push page and
// its web view, opened and received notifications, the key kept out of the
// journal, push off, and what stays once the component has ended.
#include "services/push/push_notification_init_main.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/net/form_encoding.h"
#include "platform/push/push_notifications.h"
#include "tests/services/push/fake_push_web_service.h"
#include "tests/services/push/push_scene.h"

namespace orvella::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

constexpr char kAppId[] = "7d3c9e1a-5b2f-4c8d-a6e0-1f9b8c7d6e5a";
// Base64 with "+" and "/": sent in the page address as it is.
constexpr char kKey[] = "Qm9+YXJ0ZS9wdXNo+a2V5L2Zvci90ZXN0cysrL2FuZC9tb3Jl";
constexpr char kDevice[] = "sim-device-0001";

PushNotification Notification(const std::string& id, std::map<std::string, std::string> data = {}) {
  return PushNotification{id, std::move(data)};
}

class PushNotificationInitMainTest : public ::testing::Test {
 protected:
  // The fixture's own client is registered as the world's HTTP client. Its replies are handed over
  // only in the Events phase of a frame, which is why a test must step the host after a request
  // has finished before it can see any effect.
  PushNotificationInitMainTest() {
    world().SetService<HttpClient>(&http);
    world().AddFrameHook(FramePhase::Events, [this] { http.DeliverCompleted(); });
    scene.Configure(service.BaseUrl(), kAppId, kKey);
  }
  // Ends the component while the client, the fake server and the host still exist; the members go
  // only after this body, in reverse order of declaration.
  ~PushNotificationInitMainTest() override { world().UnloadScene(); }

  World& world() { return host.world(); }
  // Loads the scene, runs the component's start and delivers the first reply.
  void Start() {
    scene.Load();
    host.Step();
    scene.Settle();
  }
  // The status reply `reply` arrives.
  void Poll(const std::string& reply) {
    service.SetStatusReply(reply);
    scene.push->CheckNotifications();
    scene.Settle();
  }
  // Counts matching lines, not matches: the comparison adds 0 or 1 per text, so a fragment found
  // twice in one line counts once.
  long Count(const std::string& channel, const std::string& fragment) {
    long n = 0;
    for (const auto& text : world().journal().Texts(channel)) n += text.find(fragment) != std::string::npos;
    return n;
  }
  // The address with the default device id and the key unencoded; a test that changes the identity
  // has to build its own.
  std::string PageAddress() const {
    return service.BaseUrl() + "/push/push.php?app_id=" + kAppId + "&authorization=" + kKey +
           "&DeviceUniqueId=" + kDevice;
  }

  // Order matters: the client takes the journal and device of the host, and the scene keeps
  // references to host and client, so each must be declared after what it uses.
  TestHost host;
  HttpClient http{HttpSettings{}, host.world().journal(), host.world().device()};
  FakePushWebService service;
  PushScene scene{host, http};
};

TEST_F(PushNotificationInitMainTest, StartsTheServiceWithItsWebViewAndAsksAtOnceThenAfterHalfASecondAndEvery20s) {
  Start();
  EXPECT_THAT(world().journal().Texts("push"),
              ElementsAre("privacy-consent required=false", "init received opened", "in-focus notification"));
  EXPECT_THAT(host.push().initialisedAppIds(), ElementsAre(kAppId));

  ASSERT_NE(scene.view(), nullptr);
  const WebView& view = *scene.view();
  EXPECT_EQ(view.spinnerText, "Attendi un istante...");
  EXPECT_EQ(view.toolbarDoneButtonText, "Chiudi");
  EXPECT_TRUE(view.openLinksInWebView);
  EXPECT_EQ(view.frame(), FullScreenRect(world().device()));
  EXPECT_FALSE(view.visible());

  const auto posts = service.Posts();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].target, "/push/push.php");
  EXPECT_THAT(posts[0].form, ElementsAre(Pair("menu", "1"), Pair("app_id", kAppId), Pair("authorization", kKey),
                                         Pair("DeviceUniqueId", kDevice)));

  // Polls at 0.5 s, 20.5 s and 40.5 s after the start.
  const double started = world().time().time;
  // Each pair is seconds after the start and the posts expected by then. The times lie 0.1 s
  // either side of a poll: at 0.4 s only the first request counts, at 0.6 s the 0.5 s poll has
  // joined it.
  const std::pair<double, std::size_t> checks[] = {{0.4, 1}, {0.6, 2}, {20.4, 2}, {20.6, 3}, {40.4, 3}, {40.6, 4}};
  for (const auto& [at, polls] : checks) {
    // Advances by the distance to an absolute moment, so that frame rounding in one pass does not
    // add up over the later ones.
    host.Advance(started + at - world().time().time);
    ASSERT_TRUE(Settled(http));
    EXPECT_EQ(service.Posts().size(), polls) << at << " s after the start";
  }
}

TEST_F(PushNotificationInitMainTest, OnlyTheReplyOneShowsTheButtonForNewNotifications) {
  Start();
  // A "1" comes before each other reply, so the button is on every time and the next reply has to
  // turn it off itself. "1\n" checks that the reply is compared whole, without trimming.
  const std::pair<const char*, bool> replies[] = {{"1", true},  {"0", false}, {"1", true}, {"", false},
                                                  {"1", true},  {"2", false}, {"1", true}, {"1\n", false},
                                                  {"1", true},  {"OK", false}};
  for (const auto& [reply, thereIsPush] : replies) {
    Poll(reply);
    SCOPED_TRACE(std::string("reply \"") + reply + "\"");
    EXPECT_EQ(scene.Shown(scene.push->myPushButton), thereIsPush);
    EXPECT_EQ(scene.Shown(scene.push->myPushButtonOFF), !thereIsPush);
    EXPECT_EQ(scene.shared().thereIsPush, thereIsPush);
    EXPECT_EQ(world().log().Lines().back(), std::string("Il web service push ha risposto: ") + reply);
  }
}

TEST_F(PushNotificationInitMainTest, TwoEqualRepliesLeaveOneClickHandlerSoAClickOpensThePageOnce) {
  // Set before Start, so the first status request already gets "1" and the Poll below brings the
  // second equal reply.
  service.SetStatusReply("1");
  Start();
  Poll("1");
  Button& button = scene.ButtonOf(scene.push->myPushButton);
  // Each reply that shows the button could add a listener; two would load the page twice on a
  // single click.
  EXPECT_EQ(button.clickListeners().size(), 1u);
  ASSERT_TRUE(button.Click());
  EXPECT_EQ(Count("web", " load "), 1);
  ASSERT_NE(scene.view(), nullptr);
  EXPECT_TRUE(scene.view()->visible());
  EXPECT_TRUE(scene.view()->toolbarShown());
  EXPECT_TRUE(scene.view()->toolbarOnTop());

  Poll("0");
  EXPECT_TRUE(scene.ButtonOf(scene.push->myPushButtonOFF).Click()) << "the other look opens the page too";
  EXPECT_EQ(Count("web", " load "), 2);
}

TEST_F(PushNotificationInitMainTest, NoReplyLeavesTheButtonsAsTheyWereUntilTheNextReply) {
  service.SetStatusReply("1");
  Start();
  // With no network the "0" prepared by Poll never arrives, so the buttons and the shared flag
  // must still reflect the "1" from the start.
  host.device().SetReachability(Reachability::None);
  Poll("0");
  EXPECT_EQ(world().log().Lines().back(), "Il web service push non ha risposto");
  EXPECT_TRUE(scene.Shown(scene.push->myPushButton));
  EXPECT_FALSE(scene.Shown(scene.push->myPushButtonOFF));
  EXPECT_TRUE(scene.shared().thereIsPush);

  host.device().SetReachability(Reachability::LocalNetwork);
  Poll("0");
  EXPECT_TRUE(scene.Shown(scene.push->myPushButtonOFF));
}

TEST_F(PushNotificationInitMainTest, ThePushPageAddressTakesTheValuesAsTheyAreAndNoJournalLineShowsTheKey) {
  DeviceIdentity identity = host.device().identity();
  // The identity is changed before Start because the first status request already carries it.
  // These characters need no escaping in a URL, so the same text is expected in the address and in
  // the journal.
  identity.uniqueIdentifier = "Dev_01.a-b~c";
  host.device().SetIdentity(identity);
  service.SetStatusReply("1");
  Start();
  ASSERT_TRUE(scene.ButtonOf(scene.push->myPushButton).Click());
  ASSERT_NE(scene.view(), nullptr);
  EXPECT_EQ(scene.view()->url(), service.BaseUrl() + "/push/push.php?app_id=" + kAppId + "&authorization=" + kKey +
                                     "&DeviceUniqueId=Dev_01.a-b~c");
  scene.Settle();
  EXPECT_EQ(host.pages().PageText(*scene.view()), "<html>push page</html>") << "the page came";

  host.push().Open(PushOpenResult{Notification("9")});
  scene.Settle();

  const std::string key = kKey;
  // EncodeForm yields "k=" followed by the encoded value; substr(2) cuts those two characters off.
  // The key contains "+" and "/", which form encoding escapes, so raw and encoded text differ and
  // both are searched for. Their first 12 characters are tried too, so that a shortened key would
  // also be found.
  const std::string encodedKey = EncodeForm({{"k", key}}).substr(2);
  for (const auto& entry : world().journal().Entries())
    for (const std::string& secret : {key, encodedKey, key.substr(0, 12), encodedKey.substr(0, 12)})
      EXPECT_EQ(entry.text.find(secret), std::string::npos) << entry.channel << " " << entry.text;
  EXPECT_EQ(Count("web", "load " + service.BaseUrl() + "/push/push.php?app_id=" + kAppId +
                             "&authorization=***&DeviceUniqueId=Dev_01.a-b~c"), 1);
  EXPECT_EQ(Count("http", "authorization=***"), 3) << "the status form, the page and the receipt";
}

TEST_F(PushNotificationInitMainTest, AnOpenedNotificationIsReportedReadWithItsIdAndOpensOnlyANonEmptyTarget) {
  Start();
  const std::string page = service.BaseUrl() + "/news.html";
  struct Case {
    const char* id;
    std::map<std::string, std::string> data;
    bool opensPage;
  };
  // Only n-1 has a target to open; an empty value, no data at all and data without targetURL must
  // all lead to a receipt but no page.
  const Case cases[] = {
      {"n-1", {{"targetURL", page}}, true},
      {"n-2", {{"targetURL", ""}}, false},
      {"n-3", {}, false},
      {"n-4", {{"colour", "red"}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const long loads = Count("web", " load ");
    ASSERT_TRUE(host.push().Open(PushOpenResult{Notification(c.id, c.data)}));
    // Checked before Settle: the load is issued while Open runs, not when the receipt's reply
    // comes.
    EXPECT_EQ(Count("web", " load ") - loads, c.opensPage ? 1 : 0);
    if (c.opensPage) {
      EXPECT_EQ(scene.view()->url(), page);
      EXPECT_TRUE(scene.view()->visible());
    }
    scene.Settle();
    const auto receipts = service.PostsTo("?sel=");
    ASSERT_FALSE(receipts.empty());
    EXPECT_EQ(receipts.back().target, "/push/push.php?sel=registra_not_letta");
    EXPECT_THAT(receipts.back().form, ElementsAre(Pair("id", c.id), Pair("app", "1"), Pair("app_id", kAppId),
                                                  Pair("authorization", kKey), Pair("DeviceUniqueId", kDevice)));
  }
  EXPECT_EQ(service.PostsTo("?sel=").size(), 4u);
}

TEST_F(PushNotificationInitMainTest, UntilAReceiptIsConfirmedOpeningANotificationSwitchesToTheLookForNone) {
  service.SetStatusReply("1");
  Start();
  ASSERT_TRUE(scene.Shown(scene.push->myPushButton));

  host.push().Open(PushOpenResult{Notification("1")});
  EXPECT_FALSE(scene.Shown(scene.push->myPushButton)) << "at once, before the reply";
  EXPECT_TRUE(scene.Shown(scene.push->myPushButtonOFF));
  scene.Settle();
  EXPECT_TRUE(scene.shared().pushRead);
  EXPECT_EQ(world().log().Lines().back(), "Il web service push ha risposto: OK");

  // Poll puts the button back on. The open of "2" goes by pushRead as the "OK" for "1" left it,
  // true, so the button stays; its own reply "NO" then sets the flag to false, and the open of "3"
  // turns the button off again. The reply to a receipt thus shows its effect one open later.
  Poll("1");
  service.SetReceiptReply("NO");
  host.push().Open(PushOpenResult{Notification("2")});
  EXPECT_TRUE(scene.Shown(scene.push->myPushButton)) << "the last receipt was confirmed";
  scene.Settle();
  EXPECT_FALSE(scene.shared().pushRead);
  host.push().Open(PushOpenResult{Notification("3")});
  EXPECT_FALSE(scene.Shown(scene.push->myPushButton));
  scene.Settle();
}

TEST_F(PushNotificationInitMainTest, AReceivedNotificationOpensANonEmptyTargetAndReportsNothing) {
  Start();
  const std::string page = service.BaseUrl() + "/news.html";
  host.push().Receive(Notification("r-1", {{"targetURL", ""}}));
  EXPECT_EQ(Count("web", " load "), 0);
  host.push().Receive(Notification("r-2", {{"targetURL", page}}));
  EXPECT_EQ(scene.view()->url(), page);
  EXPECT_TRUE(scene.view()->visible());
  EXPECT_TRUE(scene.view()->toolbarShown());
  EXPECT_TRUE(scene.view()->toolbarOnTop());
  scene.Settle();
  EXPECT_TRUE(service.PostsTo("?sel=").empty());
}

TEST_F(PushNotificationInitMainTest, ThePageClosesOnIsGoARTrueOrTheUsersCloseAndTheButtonMakesANewOne) {
  service.SetStatusReply("1");
  Start();
  WebView* first = scene.view();
  const std::string firstId = first->id();
  ASSERT_TRUE(scene.ButtonOf(scene.push->myPushButton).Click());
  host.pages().PageSendsMessage(*first, "isGoAR=TRUE");
  EXPECT_TRUE(first->visible()) << "only \"true\" acts";
  host.pages().PageSendsMessage(*first, "isGoAR=true");
  EXPECT_FALSE(first->visible());
  EXPECT_FALSE(first->toolbarShown());
  EXPECT_TRUE(first->toolbarOnTop());
  EXPECT_EQ(Count("web", firstId + " clean-cache"), 1);
  EXPECT_TRUE(world().log().Contains("isGoAR")) << "message pairs are logged";

  ASSERT_TRUE(scene.ButtonOf(scene.push->myPushButton).Click());
  host.pages().RequestClose(*first);
  // These checks read the closed view and so must come before the step that destroys it; after
  // that, first would dangle, hence the reset to null below.
  EXPECT_TRUE(first->closed());
  EXPECT_FALSE(first->toolbarShown());
  EXPECT_FALSE(first->toolbarOnTop()) << "the toolbar goes at the bottom";
  host.Step();  // the closed view's object goes
  first = nullptr;
  EXPECT_EQ(scene.view(), nullptr) << "the closed view is forgotten";

  ASSERT_TRUE(scene.ButtonOf(scene.push->myPushButton).Click());
  WebView* second = scene.view();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->id(), firstId);
  EXPECT_EQ(second->url(), PageAddress());
  EXPECT_TRUE(second->visible());
  host.pages().PageSendsMessage(*second, "isGoAR=true");
  EXPECT_TRUE(second->visible()) << "a view made for the button answers no messages";
}

TEST_F(PushNotificationInitMainTest, WithPushOffNothingHappensAtAll) {
  // Has to precede Load, so that the component meets this configuration at its start.
  scene.Configure(service.BaseUrl(), kAppId, "");
  scene.Load();
  // 25 s would cover the request at the start and the polls at 0.5 s and 20.5 s.
  host.Advance(25);
  EXPECT_FALSE(host.push().Receive(Notification("1", {{"targetURL", service.BaseUrl() + "/news.html"}})));
  scene.ButtonOf(scene.push->myPushButtonOFF).Click();
  ASSERT_TRUE(Settled(http));
  host.Step();
  for (const char* channel : {"push", "http", "web", "log"})
    EXPECT_TRUE(world().journal().Texts(channel).empty()) << channel;
  EXPECT_TRUE(service.Posts().empty());
}

TEST_F(PushNotificationInitMainTest, AfterTheComponentEndsOnlyTheClassWideHandlerAndReceiptRemain) {
  scene.Load();
  host.Step();  // the start's status request is under way
  // Two requests are now under way, the status request and the receipt; unloading before Settle
  // means both replies arrive after the component has gone.
  host.push().Open(PushOpenResult{Notification("5")});
  world().UnloadScene();
  scene.Settle();
  EXPECT_THAT(world().log().Lines(), ElementsAre("Il web service push ha risposto: OK"))
      << "the status reply is dropped, the receipt's is heard";
  // Shared lives in the world's class state, not in the component, so the late reply can still
  // record the confirmation.
  EXPECT_TRUE(scene.shared().pushRead);

  // A second start: the class-wide handler is still the one.
  scene.Load();
  host.Step();
  scene.Settle();
  const std::string page = service.BaseUrl() + "/news.html";
  host.push().Receive(Notification("6", {{"targetURL", page}}));
  // One load for one message shows that the second start did not register the received handler a
  // second time.
  EXPECT_EQ(Count("web", " load " + page), 1);
  host.push().Open(PushOpenResult{Notification("7")});
  scene.Settle();
  // The total covers both loads of the scene: one receipt for "5" and one for "7".
  EXPECT_EQ(service.PostsTo("?sel=").size(), 2u) << "one receipt for the one component alive";

  // In a scene without the component the received handler makes its own view.
  world().UnloadScene();
  host.LoadScene([](Scene&) {});
  host.push().Receive(Notification("8", {{"targetURL", page}}));
  ASSERT_NE(scene.view(), nullptr);
  EXPECT_EQ(scene.view()->url(), page);
  EXPECT_TRUE(scene.view()->visible());
  host.push().Open(PushOpenResult{Notification("9")});
  scene.Settle();
  EXPECT_EQ(service.PostsTo("?sel=").size(), 2u) << "no component, no receipt";
}

}  // namespace
}  // namespace orvella::testing
