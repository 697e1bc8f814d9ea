/*
 * Checks when an anchor counts as tracked and how the content positioner uses its anchor stage.
 * Placing the stage configures it, and it then counts as tracked while its object is active, until
 * UnConfigure. The positioner either moves that stage or leaves it alone and returns another
 * anchor.
 */
#include <gtest/gtest.h>

#include "tests/platform/ar/ground_plane/ground_plane_scene.h"

namespace orvella {
namespace {

using Anchors = GroundPlaneScene;

TEST_F(Anchors, AreTrackedFromTheirPlacingUntilLetGo) {
  Load();
  Scene& scene = *host.world().scene();
  EXPECT_FALSE(Anchor::AnyTracked(scene));
  stage->PlaceAt({1, kFloor, 2}, Quat::Identity());
  EXPECT_TRUE(Anchor::AnyTracked(scene));
  EXPECT_TRUE(ApproxEqual(stage->transform().position(), {1, kFloor, 2}));
  stage->sceneObject().SetActiveFlag(false);
  EXPECT_FALSE(Anchor::AnyTracked(scene)) << "an inactive object tracks nothing";
  stage->sceneObject().SetActiveFlag(true);
  // The second call must do nothing: the journal below holds one removal. Switching the object off
  // and on adds no entry either, so that only suspends the tracking.
  stage->UnConfigure();
  stage->UnConfigure();
  EXPECT_FALSE(Anchor::AnyTracked(scene));
  EXPECT_EQ(Journal("ar"), (std::vector<std::string>{"anchor Stage at (1, -1.4, 2)", "anchor Stage removed"}));
}

TEST_F(Anchors, ThePositionerMovesItsStageOrGivesEachHitANewAnchor) {
  Load();
  positioner->DuplicateStage = false;
  EXPECT_EQ(positioner->PositionContentAtPlaneAnchor({{1, kFloor, 2}, Quat::Identity()}), stage);
  EXPECT_EQ(positioner->PositionContentAtPlaneAnchor({{-1, kFloor, 3}, Quat::Identity()}), stage);
  EXPECT_TRUE(ApproxEqual(stage->transform().position(), {-1, kFloor, 3}));

  positioner->DuplicateStage = true;
  Anchor* other = positioner->PositionContentAtPlaneAnchor({{0, kFloor, 1}, Quat::Identity()});
  ASSERT_NE(other, stage);
  EXPECT_EQ(other->sceneObject().name(), "Stage (1)");
  EXPECT_TRUE(other->configured());
  EXPECT_TRUE(ApproxEqual(stage->transform().position(), {-1, kFloor, 3})) << "the stage stays";

  // Without a stage there is nothing to move or copy, so the result is null even though
  // DuplicateStage is still on.
  positioner->AnchorStage = nullptr;
  EXPECT_EQ(positioner->PositionContentAtPlaneAnchor({{0, kFloor, 1}, Quat::Identity()}), nullptr);
}

}  // namespace
}  // namespace orvella
