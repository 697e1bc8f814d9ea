/*
 * Checks that the camera device asks the simulated phone for its torch: with one, switches succeed
 * and are journaled; without one, switching on fails, the torch stays off and nothing is added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ar/tracking_engine.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

TEST(CameraTorch, SwitchesAreJournaledWhenThePhoneHasATorch) {
  testing::TestHost host;
  TrackingEngine engine{host.world(), host.tracking()};
  CameraDevice& camera = engine.camera();
  EXPECT_TRUE(camera.SetTorch(true));
  EXPECT_TRUE(camera.torchOn());
  EXPECT_TRUE(camera.SetTorch(false));
  host.tracking().torchAvailable = false;
  EXPECT_FALSE(camera.SetTorch(true));
  EXPECT_FALSE(camera.torchOn());
  EXPECT_EQ(host.world().journal().Texts("torch"), (std::vector<std::string>{"on", "off"}));
}

}  // namespace
}  // namespace orvella
