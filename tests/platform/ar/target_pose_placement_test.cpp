#include <gtest/gtest.h>

#include "platform/engine/camera.h"
#include "platform/engine/scene.h"
#include "tests/platform/ar/ar_test_scene.h"

namespace orvella {
namespace {

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// A real camera's pose puts the image's template where the scene's main
// camera sees it, the image one scene unit wide.
class TargetPosePlacement : public ArScene {
 protected:
  void SetUp() override {
    Load();
    SceneObject& eye = host.world().scene()->CreateObject("ARCamera");
    eye.SetTag(Camera::kMainTag);
    eye.Add<Camera>();
    eye.transform().SetPosition({1, 2, 3});
    eye.transform().SetEulerDegrees({0, 90, 0});  // looking along +x
    camera_ = &eye.transform();
    host.Step();
  }
  Transform* camera_ = nullptr;
};

TEST_F(TargetPosePlacement, TheTemplateGoesWhereTheCameraSeesTheImage) {
  engine.targetFinder().TrackUnder({"poster", "id", std::nullopt}, *videoTemplate);
  // 0.2 m wide, 0.5 m ahead and 0.1 m up, turned 30 degrees about the view.
  const Quat turn = Quat::FromAngleAxis(30, Vec3::Forward());
  ASSERT_TRUE(camera.SeeTargetPose("poster", {{0, 0.1f, 0.5f}, turn, 0.2f}));
  const Transform& placed = videoTemplate->transform();
  ExpectNear(placed.position(), Vec3{1 + 2.5f, 2 + 0.5f, 3});
  EXPECT_TRUE(ApproxEqual(placed.rotation(), camera_->rotation() * turn));
}

TEST_F(TargetPosePlacement, APoseOfAnImageTrackedNowhereMovesNothing) {
  const Vec3 before = videoTemplate->transform().position();
  EXPECT_FALSE(camera.SeeTargetPose("poster", {{0, 0, 1}, Quat::Identity(), 0.2f}));
  ExpectNear(videoTemplate->transform().position(), before);
}

}  // namespace
}  // namespace orvella
