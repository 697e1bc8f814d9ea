// The phone a world runs on: handed in by whoever builds the world, reachable
// as the world's device backend, and its keys seen for one frame.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/simulated_device.h"
#include "platform/engine/world.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

class BackKeyWatcher : public Component {
 public:
  explicit BackKeyWatcher(std::vector<bool>& seen) : seen_(seen) {}
  void Update() override { seen_.push_back(world().device().KeyReleased(Key::Back)); }

 private:
  std::vector<bool>& seen_;
};

TEST(WorldDevice, AWorldWithoutADeviceBackendIsRefused) {
  testing::TestHost host;
  EXPECT_THROW(World(std::make_unique<VirtualClock>(), host.storage() / "other", nullptr), std::invalid_argument);
}

TEST(WorldDevice, TheBackendHandedInIsTheWorldsServiceAlsoAfterARestart) {
  testing::TestHost host;
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(&host.world().Require<DeviceBackend>(), &host.device());
    host.device().SetReachability(Reachability::CarrierData);
    EXPECT_EQ(host.world().device().reachability(), Reachability::CarrierData);
    host.Restart();
  }
}

TEST(WorldDevice, AKeyReleasedBetweenFramesIsSeenInTheNextFrameOnly) {
  std::vector<bool> seen;
  testing::TestHost host;
  host.world().RegisterScene("Keys", [&](Scene& scene) { scene.CreateObject("watcher").Add<BackKeyWatcher>(seen); });
  host.world().LoadSceneNow("Keys");
  host.Step();
  host.device().ReleaseKey(Key::Back);
  host.Step(2);
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
}

}  // namespace
}  // namespace orvella
