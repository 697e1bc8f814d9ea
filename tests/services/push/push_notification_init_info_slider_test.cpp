/*
 * Loads a scene holding just PushNotificationInitInfoSlider, lets one frame run its start, and
 * reads the host's push service and the world's journal to see what it did. The configuration is
 * stored in the world's class state before the scene loads, so it is in place when the component
 * starts.
 */
#include "services/push/push_notification_init_info_slider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/world.h"
#include "services/push/push_configuration.h"
#include "tests/support/test_host.h"

namespace orvella::testing {
namespace {

using ::testing::ElementsAre;

constexpr char kAppId[] = "2a4c6e8f-1b3d-4f5a-8c7e-9d0b1a2c3e4f";

void Load(TestHost& host, const std::string& key) {
  host.world().ClassState<PushConfiguration>() =
      PushConfiguration::Configure("https://content.invalid", kAppId, Secret(key));
  host.LoadScene([](Scene& scene) { scene.CreateObject("InfoSlider").Add<PushNotificationInitInfoSlider>(); });
  host.Step();
}

TEST(PushNotificationInitInfoSlider, StartsTheServiceWithoutHandlersAndAsksForTheLocation) {
  TestHost host;
  Load(host, "k3y");
  EXPECT_THAT(host.push().initialisedAppIds(), ElementsAre(kAppId));
  EXPECT_EQ(host.push().inFocusDisplay(), InFocusDisplay::Notification);
  EXPECT_EQ(host.push().locationPrompts(), 1);
  // ElementsAre also fixes the order: init, then the in-focus setting, then the location prompt,
  // with nothing else.
  EXPECT_THAT(host.world().journal().Texts("push"), ElementsAre("init", "in-focus notification", "location-prompt"));
}

TEST(PushNotificationInitInfoSlider, DoesNothingWithPushOff) {
  TestHost host;
  Load(host, "");
  EXPECT_TRUE(host.push().initialisedAppIds().empty());
  EXPECT_EQ(host.push().locationPrompts(), 0);
  EXPECT_TRUE(host.world().journal().Texts("push").empty());
}

}  // namespace
}  // namespace orvella::testing
