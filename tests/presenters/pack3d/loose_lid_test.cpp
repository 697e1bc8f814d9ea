/*
 * Swipes a loose lid in front of a camera and checks the force it receives, the movement that
 * follows and what a loss of tracking does to it. Flick() turns two world points into screen
 * positions and sends a press, a move and a release; the force is then read back from the world's
 * journal as text. Pushing depends on a camera carrying the main tag.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/ar/image_target.h"
#include "platform/engine/camera.h"
#include "platform/engine/physics_body.h"
#include "platform/engine/scene.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/ui_camera.h"
#include "presenters/pack3d/touch_pack_fake_physic.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

// The loose lid on a tracked image, 10 units in front of the main camera.
class LooseLid : public ::testing::Test {
 protected:
  testing::TestHost host;
  Camera* camera = nullptr;
  ImageTarget* target = nullptr;
  SceneObject* lid = nullptr;
  PhysicsBody* body = nullptr;

  void SetUp() override {
    host.LoadScene([this](Scene& scene) {
      SceneObject& eye = scene.CreateObject("ARCamera");
      eye.SetTag(Camera::kMainTag);
      camera = &eye.Add<Camera>();
      eye.Add<UiCamera>();
      SceneObject& templ = scene.CreateObject("PackTemplate");
      templ.transform().SetPosition({0, 0, 10});
      target = &templ.Add<ImageTarget>();
      lid = &scene.CreateObject("LooseLid", &templ);
      lid->Add<TouchPackFakePhysic>();
      body = &lid->Add<PhysicsBody>();
      // With gravity off, a flick is what sets the body moving, so the velocity checks are not
      // mixed with a fall.
      body->useGravity = false;
    });
    target->SetState(TrackingState::Tracked);
    host.Step();
  }

  Vec2 ScreenOf(Vec3 world) const {
    // Drops the depth and keeps the screen position, which is what the pointer works with.
    const Vec3 screen = camera->WorldToScreen(world);
    return {screen.x, screen.y};
  }

  // A one-stroke swipe over the lid between two world points at its depth.
  void Flick(Vec3 from, Vec3 to) {
    PointerInput pointer(host.world());
    // When the press fails, ASSERT_TRUE leaves this helper but not the calling test, which goes on
    // to its own checks.
    ASSERT_TRUE(pointer.Press(*lid, ScreenOf(from)));
    pointer.MoveTo(ScreenOf(to));
    pointer.Release();
  }

  std::vector<std::string> Forces() { return host.world().journal().Texts("force"); }
  // The last force journalled, as numbers.
  Vec3 LastForce() {
    const std::vector<std::string> forces = Forces();
    Vec3 force;
    // Leaves before back() is called on an empty list.
    if (forces.empty()) return force;
    const std::string prefix = "PackTemplate/LooseLid ";
    // rfind() with position 0 can match at the very start alone, so this tests that the entry
    // begins with the lid's path.
    EXPECT_EQ(forces.back().rfind(prefix, 0), 0u) << forces.back();
    EXPECT_EQ(std::sscanf(forces.back().c_str() + prefix.size(), "(%f, %f, %f)", &force.x, &force.y, &force.z), 3)
        << forces.back();
    return force;
  }
};

TEST_F(LooseLid, AFlickPushesAwayFromTheCameraAlongTheSwipeAlwaysWithTheSameStrength) {
  struct Case {
    const char* swipe;
    Vec3 by;
    Vec3 force;
  };
  // The force of 6000 is shared equally between the swipe's direction and the direction away from
  // the camera: about 4243 each, whose squares add up to 6000 squared.
  const float diagonal = 6000 / std::sqrt(2.0f);
  const Case cases[] = {
      {"1 unit right", {1, 0, 0}, {diagonal, 0, diagonal}},
      {"3 units left", {-3, 0, 0}, {-diagonal, 0, diagonal}},
      {"half a unit up", {0, 0.5f, 0}, {0, diagonal, diagonal}},
  };
  std::size_t flicks = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.swipe);
    // Starts a little off the lid's centre, and from where the lid is now, so the result must
    // depend on the swipe's direction and not on the point touched.
    const Vec3 start = lid->transform().position() + Vec3{0.2f, -0.1f, 0};
    Flick(start, start + c.by);
    // The lid is shared by all the cases, so the count shows that each flick adds exactly one
    // force.
    ASSERT_EQ(Forces().size(), ++flicks);
    EXPECT_TRUE(ApproxEqual(LastForce(), c.force, 0.5f)) << LastForce();
  }
}

TEST_F(LooseLid, ThePushMovesTheBody) {
  Flick(lid->transform().position(), lid->transform().position() + Vec3{1, 0, 0});
  // The force shows in the body's velocity and position once a step has run.
  host.Step();

  EXPECT_GT(body->velocity.x, 0);
  EXPECT_GT(body->velocity.z, 0);
  EXPECT_GT(lid->transform().position().z, 10);
}

TEST_F(LooseLid, ALossPutsItBackAtTheOriginAtRestAndHidden) {
  body->velocity = {3, -2, 1};
  lid->transform().SetPosition({4, 5, 6});
  target->SetState(TrackingState::Detected);  // a detection changes nothing
  EXPECT_TRUE(lid->activeFlag());

  target->SetState(TrackingState::Limited);

  // This is the world's origin, not the lid's place under the template, which stands at z = 10.
  EXPECT_EQ(lid->transform().position(), Vec3::Zero());
  EXPECT_EQ(body->velocity, Vec3::Zero());
  EXPECT_FALSE(lid->activeFlag());
}

TEST_F(LooseLid, WithoutAMainCameraAFlickPushesNothing) {
  // The camera object stays and still serves ScreenOf(), so the swipe itself is unchanged; losing
  // the tag alone is what stops the push.
  camera->sceneObject().SetTag("Untagged");
  Flick(lid->transform().position(), lid->transform().position() + Vec3{1, 0, 0});

  EXPECT_TRUE(Forces().empty());
}

}  // namespace
}  // namespace orvella
