#include "presenters/action_bar/action_page_address.h"

#include <gtest/gtest.h>

namespace orvella {
namespace {

TEST(ActionPageAddress, EveryPlainSchemeBecomesSecureAndNothingElseChanges) {
  const struct {
    const char* link;
    const char* loaded;
  } cases[] = {
      // A page that forwards to another one names it in its query.
      {"http://shop.example/go?to=http://cdn.example/a#inApp", "https://shop.example/go?to=https://cdn.example/a#inApp"},
      {"https://shop.example/", "https://shop.example/"},
      {" http://shop.example ", " https://shop.example "},
      {"#inApp", "#inApp"},
  };
  for (const auto& c : cases) EXPECT_EQ(ActionPageAddress(c.link), c.loaded) << c.link;
}

}  // namespace
}  // namespace orvella
