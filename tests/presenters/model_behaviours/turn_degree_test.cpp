/*
 * Turns bridge spans under the shared startSceneON flag and checks how far they get, how long it
 * takes and who ends the scene. A span moves while the flag is up, counts remainingRotation down
 * to 0 in either direction, and then lowers the flag. Because the manager's class state is shared
 * by the whole world, one finished span stops the others too.
 */
#include "presenters/model_behaviours/turn_degree.h"

#include <gtest/gtest.h>

#include "platform/engine/collider.h"
#include "platform/engine/world.h"
#include "presenters/model_behaviours/ponte_girevole_manager.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

Quat AboutOwnY(float degrees) { return Quat::FromAngleAxis(degrees, Vec3::Up()); }

class BridgeSpans : public ::testing::Test {
 protected:
  testing::TestHost host;
  SceneObject* span = nullptr;
  TurnDegree* turn = nullptr;
  Collider* collider = nullptr;

  BridgeSpans() {
    host.LoadScene([&](Scene& s) {
      span = &s.CreateObject("Span");
      collider = &span->Add<Collider>();
      turn = &span->Add<TurnDegree>();
      turn->isRotateY = true;
    });
  }

  bool& sceneOn() { return host.world().ClassState<PonteGirevoleManager::Shared>().startSceneON; }
  Quat rotation() const { return span->transform().rotation(); }
};

TEST_F(BridgeSpans, WithTheDefaultsTurnNinetyDegreesInFortySecondsThenEndTheScene) {
  host.Step();
  EXPECT_TRUE(collider->isTrigger);
  sceneOn() = true;
  host.Advance(20);
  // 90 degrees in 40 seconds is 2.25 degrees per second, so 20 seconds bring the span to 45.
  EXPECT_TRUE(ApproxEqual(rotation(), AboutOwnY(45), 1e-3f)) << rotation();

  const double end = host.TimeWhen([&] { return !sceneOn(); }, 30);
  // The end is world time, and one frame had passed before the flag went up, hence the extra frame
  // on top of the 40 seconds.
  EXPECT_NEAR(end, 40 + host.frameSeconds(), 2 * host.frameSeconds());
  EXPECT_TRUE(ApproxEqual(rotation(), AboutOwnY(90))) << rotation();
  EXPECT_FLOAT_EQ(turn->remainingRotation, 0);
}

TEST_F(BridgeSpans, ALongFrameTurnsExactlyWhatIsLeft) {
  turn->remainingRotation = 1;
  sceneOn() = true;
  // This step takes seconds, where host.Step() counts frames. It is also the first one, so the
  // span starts and turns within it.
  host.world().Step(10);  // 22.5 degrees' worth
  EXPECT_TRUE(ApproxEqual(rotation(), AboutOwnY(1))) << rotation();
  EXPECT_FALSE(sceneOn());
}

TEST_F(BridgeSpans, StandStillWhileTheSceneIsOffAndForGoodOnceTurned) {
  host.Advance(5);
  EXPECT_TRUE(ApproxEqual(rotation(), Quat::Identity()));

  turn->remainingRotation = 2;
  sceneOn() = true;
  // 2 degrees take about 0.9 seconds, so the turn is over well before these two seconds are.
  host.Advance(2);
  ASSERT_FALSE(sceneOn());
  // The scene started again: the finished turn ends it at once.
  sceneOn() = true;
  host.Step();
  EXPECT_FALSE(sceneOn());
  EXPECT_TRUE(ApproxEqual(rotation(), AboutOwnY(2))) << rotation();
}

TEST_F(BridgeSpans, TheFirstTurnToFinishStopsTheOthers) {
  TurnDegree* other = &span->scene().CreateObject("Other span").Add<TurnDegree>();
  other->isRotateY = true;
  turn->remainingRotation = 3;
  host.Step();
  sceneOn() = true;
  host.TimeWhen([&] { return !sceneOn(); }, 5);
  const float otherLeft = other->remainingRotation;
  // The short turn of 3 degrees lasts about 1.3 seconds, in which the other span covers about as
  // much of its 90 and keeps roughly 87.
  EXPECT_GT(otherLeft, 80);
  host.Advance(1);
  EXPECT_FLOAT_EQ(other->remainingRotation, otherLeft);
}

TEST_F(BridgeSpans, ANegativeTurnGoesTheOtherWayOverTheSameAmountAndEnds) {
  turn->positiveRotation = false;
  turn->remainingRotation = 10;
  sceneOn() = true;
  // 10 degrees take about 4.4 seconds, inside the limit of 6.
  host.TimeWhen([&] { return !sceneOn(); }, 6);
  EXPECT_TRUE(ApproxEqual(rotation(), AboutOwnY(-10))) << rotation();
}

}  // namespace
}  // namespace orvella
