#include "presenters/action_bar/link_button_visibility.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/test_host.h"

namespace orvella {
namespace {

TEST(LinkButtonVisibility, AValueShowsItsButtonTheEmptyTextHidesItAndNoValueLeavesItAsItWas) {
  const struct {
    bool shownBefore;
    std::optional<std::string> value;
    bool shownAfter;
  } cases[] = {
      {false, "https://shop.example", true},
      {true, "https://shop.example", true},
      {true, "", false},
      {false, "", false},
      // The previous target's button stays as it was.
      {true, std::nullopt, true},
      {false, std::nullopt, false},
      // Only the empty text hides: blanks or the bare "#inApp" mark count as a value.
      {false, " ", true},
      {false, "#inApp", true},
  };
  testing::TestHost host;
  SceneObject* button = nullptr;
  host.LoadScene([&](Scene& s) { button = &s.CreateObject("WWWButton"); });
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "before " << c.shownBefore << ", value "
                                      << (c.value ? "\"" + *c.value + "\"" : std::string("absent")));
    button->SetActiveFlag(c.shownBefore);
    ApplyLinkVisibility(c.value, button);
    EXPECT_EQ(button->activeFlag(), c.shownAfter);
  }
  // A scene without the button.
  ApplyLinkVisibility(std::string("https://shop.example"), nullptr);
}

}  // namespace
}  // namespace orvella
