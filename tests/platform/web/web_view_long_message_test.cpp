#include <string>

#include "platform/engine/log.h"
#include "web_view_fixture.h"

namespace orvella::testing {
namespace {

// A page could hand over a message of any size; one over the cap reaches no
// handler, whichever way it arrives, and the log says why.
TEST_F(WebViewTest, AMessageOverTheCapIsDroppedWithALogLine) {
  WebView& view = WebView::Create(scene());
  SeenEvents seen;
  seen.Watch(view);
  const std::string prefix = "orvella://page?";
  const std::string atCap = "a=" + std::string(kMaxWebViewMessageBytes - prefix.size() - 2, 'x');
  pages().PageSendsMessage(view, atCap);
  pages().PageSendsMessage(view, atCap + "y");
  view.Load(prefix + atCap + "&b=1");
  host.Step();
  ASSERT_EQ(seen.messages.size(), 1u);
  EXPECT_EQ(seen.messages[0].Find("a")->size(), atCap.size() - 2);
  const std::string dropped = "Page message dropped: " + std::to_string(kMaxWebViewMessageBytes + 1) +
                              " bytes, more than " + std::to_string(kMaxWebViewMessageBytes);
  EXPECT_TRUE(world().log().Contains(dropped));
  EXPECT_TRUE(world().log().Contains("Page message dropped: " + std::to_string(kMaxWebViewMessageBytes + 4)));
  EXPECT_EQ(view.url(), "");
  EXPECT_TRUE(seen.errors.empty());
}

}  // namespace
}  // namespace orvella::testing
