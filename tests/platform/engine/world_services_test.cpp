// A component reaches a service by one Require: what was installed, or a
// set-up error that names the missing service (never a null to trip on later).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/engine/world.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

struct Catalogue {
  std::string name;
};

TEST(WorldServices, RequireGivesTheInstalledServiceAndRefusesAMissingOrClearedOne) {
  testing::TestHost host;
  World& world = host.world();
  EXPECT_THROW(world.Require<Catalogue>(), std::logic_error) << "never installed";

  Catalogue first{"first"}, second{"second"};
  world.SetService(&first);
  EXPECT_EQ(&world.Require<Catalogue>(), &first);
  world.SetService(&second);
  EXPECT_EQ(&world.Require<Catalogue>(), &second) << "the newest installation wins";

  world.SetService<Catalogue>(nullptr);
  try {
    world.Require<Catalogue>();
    FAIL() << "a cleared service is missing";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("Catalogue"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace orvella
