/*
 * Checks how a camera maps world points to screen pixels and back, and which camera a scene
 * reports as its main one. SetUp builds a tagged camera and an untagged spare, and the tests move,
 * turn or disable the tagged one. The z of a screen point is the distance ahead, which
 * ScreenToWorld needs to find the way back.
 */
#include "platform/engine/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/world.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

// A 1080 x 1920 screen (the simulated phone's), 60 degrees tall.
class CameraTest : public ::testing::Test {
 protected:
  testing::TestHost host;
  Camera* camera = nullptr;
  SceneObject* spare = nullptr;

  void SetUp() override {
    host.LoadScene([this](Scene& s) {
      auto& o = s.CreateObject("camera");
      o.SetTag(Camera::kMainTag);
      camera = &o.Add<Camera>();
      spare = &s.CreateObject("spare");
      spare->Add<Camera>();
    });
  }
};

TEST_F(CameraTest, ProjectsAlongTheForwardAxis) {
  camera->transform().SetPosition({0, 1, -5});
  const float top = 5 * std::tan(30 * kDeg2Rad);  // half the view's height 5 units ahead
  struct Case {
    Vec3 world;
    Vec3 screen;
  };
  // With top about 2.887, half the width is 2.887 * 1080 / 1920, about 1.624. The last point is
  // thus the bottom left corner, pixel (0, 0): screen y grows upwards.
  for (const Case& c : {Case{{0, 1, 0}, {540, 960, 5}}, Case{{0, 1 + top, 0}, {540, 1920, 5}},
                        Case{{-top * 1080 / 1920, 1 - top, 0}, {0, 0, 5}}}) {
    EXPECT_TRUE(ApproxEqual(camera->WorldToScreen(c.world), c.screen, 0.05f)) << c.world;
    EXPECT_TRUE(ApproxEqual(camera->ScreenToWorld(c.screen), c.world, 1e-3f)) << c.screen;
  }
}

TEST_F(CameraTest, ATurnedCameraRoundTripsScreenPoints) {
  camera->transform().SetPosition({2, 0, 0});
  camera->transform().Rotate({0, 90, 0});  // looking along +x
  EXPECT_TRUE(ApproxEqual(camera->WorldToScreen({7, 0, 0}), {540, 960, 5}, 0.05f));
  for (const Vec3 s : {Vec3{0, 0, 1}, Vec3{100, 1800, 3}, Vec3{1080, 1920, 0.5f}})
    EXPECT_TRUE(ApproxEqual(camera->WorldToScreen(camera->ScreenToWorld(s)), s, 0.05f)) << s;
}

TEST_F(CameraTest, TheMainCameraIsTheLiveTaggedOne) {
  EXPECT_EQ(Camera::Main(*host.world().scene()), camera);
  // The spare stays enabled, so null shows that no untagged camera steps in.
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::Main(*host.world().scene()), nullptr) << "an untagged camera is not the main one";
}

}  // namespace
}  // namespace orvella
