/*
 * Each pass clicks a button whose object also carries the launcher and reads the journal's "open"
 * channel, which must hold exactly the address, or nothing when it is empty. A pass builds its own
 * host, so no entry carries over.
 */
#include "shell/onboarding/launch_browser_with_url.h"

#include <gtest/gtest.h>

#include "platform/engine/scene_object.h"
#include "platform/ui/button.h"
#include "tests/support/test_host.h"

namespace orvella::testing {
namespace {

TEST(LaunchBrowserWithUrl, AClickOpensTheAddressInThePhonesBrowserUnlessItIsEmpty) {
  for (const char* url : {"https://www.example.com/shop", ""}) {
    SCOPED_TRACE(url);
    TestHost host;
    Button* button = nullptr;
    host.LoadScene([&](Scene& s) {
      SceneObject& link = s.CreateObject("link");
      button = &link.Add<Button>();
      link.Add<LaunchBrowserWithUrl>().url = url;
    });
    host.Step();
    ASSERT_TRUE(button->Click());
    const auto opened = host.world().journal().Texts("open");
    if (*url)
      EXPECT_EQ(opened, std::vector<std::string>{url});
    else
      EXPECT_TRUE(opened.empty());
  }
}

}  // namespace
}  // namespace orvella::testing
