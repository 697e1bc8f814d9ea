// The runner's "draw R": the next prize draw of a pack, so a script can
// show a win or a loss.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "presenters/pack3d/fx_manager.h"
#include "tests/tools/runner_fixture.h"

namespace orvella {
namespace {

class PrizeDrawCommand : public testing::RunnerFixture {
 protected:
  std::int32_t Draw() { return app.world().ClassState<Box3D::FXManager::Shared>().draw(); }
};

TEST_F(PrizeDrawCommand, GivesTheNumberOnceThenTheClocksDraws) {
  Run("draw 1073741823\n");
  EXPECT_EQ(Draw(), 1073741823);
  const std::int32_t next = Draw();
  EXPECT_GE(next, 0);
  EXPECT_LT(next, std::numeric_limits<std::int32_t>::max());
  Run("draw 0\n");
  EXPECT_EQ(Draw(), 0);
}

TEST_F(PrizeDrawCommand, TakesOnlyANumberADrawCanGive) {
  for (const char* line : {"draw -1", "draw 2147483647", "draw 1.5", "draw many", "draw 99999999999"})
    EXPECT_NE(Refusal(line).find("draw takes a whole number from 0 to 2147483646"), std::string::npos)
        << line << ": " << Refusal(line);
}

}  // namespace
}  // namespace orvella
