/*
 * Checks how a body in a loaded scene responds to gravity, forces, drag and spin. The fixture
 * loads a scene holding one body; the tests set its fields, step the host by whole frames of 1/30
 * s and then read the velocity or the transform.
 */
#include "platform/engine/physics_body.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/world.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

class PhysicsBodyTest : public ::testing::Test {
 protected:
  testing::TestHost host;  // 30 frames a second
  PhysicsBody* body = nullptr;

  void SetUp() override {
    host.LoadScene([this](Scene& s) { body = &s.CreateObject("lid").Add<PhysicsBody>(); });
  }
  Vec3 position() { return body->transform().position(); }
};

TEST_F(PhysicsBodyTest, FallsUnderGravityOnlyWhenAsked) {
  host.Step(30);
  EXPECT_NEAR(body->velocity.y, -9.81f, 1e-3f);
  // Summing 30 steps gives 465/900 or 435/900 of g, depending on whether speed or position is
  // updated first. Either lies about 0.16 from g / 2, hence the wide tolerance of 0.2.
  EXPECT_NEAR(position().y, -0.5f * 9.81f, 0.2f) << "about g t^2 / 2 after a second";

  body->useGravity = false;
  const Vec3 before = position();
  host.Step(30);
  EXPECT_TRUE(ApproxEqual(position() - before, Vec3{0, -9.81f, 0}, 0.01f)) << "keeps its speed";
}

TEST_F(PhysicsBodyTest, AForceActsOverOneFrameAndIsJournalled) {
  body->useGravity = false;
  body->mass = 2;
  body->AddForce({600, 0, 600});
  host.Step();
  EXPECT_TRUE(ApproxEqual(body->velocity, Vec3{10, 0, 10}));  // F / m over 1/30 s
  host.Step(29);
  EXPECT_TRUE(ApproxEqual(body->velocity, Vec3{10, 0, 10}));
  // Reaching 10 takes 30 moves of 1/3, so the frame that takes the force must already move the
  // body; starting one frame later would give 9.67.
  EXPECT_TRUE(ApproxEqual(position(), Vec3{10, 0, 10}, 1e-3f));
  EXPECT_EQ(host.world().journal().Texts(channel::kForce), std::vector<std::string>{"lid (600, 0, 600)"});
}

TEST_F(PhysicsBodyTest, DragSlowsWithoutReversing) {
  struct Case {
    float drag;
    float speedAfterASecond;  // of 1 at the start
    float tolerance;
  };
  body->useGravity = false;
  // With a drag of 1e6 a plain factor of 1 - drag / 30 would be hugely negative, so the speed has
  // to stop at 0.
  for (const Case c : {Case{0, 1, 1e-6f}, Case{0.001f, 0.999f, 1e-4f}, Case{10, 0, 1e-3f}, Case{1e6f, 0, 1e-6f}}) {
    body->drag = body->angularDrag = c.drag;
    body->velocity = {1, 0, 0};
    body->angularVelocity = {0, 1, 0};
    host.Step(30);
    EXPECT_NEAR(body->velocity.x, c.speedAfterASecond, c.tolerance) << c.drag;
    EXPECT_NEAR(body->angularVelocity.y, c.speedAfterASecond, c.tolerance) << c.drag;
    EXPECT_GE(body->velocity.x, 0) << c.drag;
  }
}

TEST_F(PhysicsBodyTest, ASpinTurnsTheObjectAboutTheWorldAxis) {
  body->useGravity = false;
  body->angularDrag = 0;
  body->angularVelocity = {0, 90, 0};
  host.Step(30);
  EXPECT_NEAR(body->transform().eulerDegrees().y, 90, 0.01f);
}

}  // namespace
}  // namespace orvella
