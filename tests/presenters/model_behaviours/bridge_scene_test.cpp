/*
 * Drives a small bridge scene frame by frame and checks the order in which its parts get going.
 * The fixture wires two cars, two spans and a boat to one manager, and the world's shared
 * startSceneON flag sets the drive off. Tests usually take one step first so that components
 * start, then raise the flag and follow enabled(), currentPoint and the positions. The arrival of
 * the first car in carManager releases the spans and the boat; the other car's does not.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/engine/world.h"
#include "presenters/model_behaviours/boat_path_follower.h"
#include "presenters/model_behaviours/path_follower.h"
#include "presenters/model_behaviours/ponte_girevole_manager.h"
#include "presenters/model_behaviours/turn_degree.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

// A model's bridge scene: the manager on the tagged root, two cars on roads
// of their own, two bridge spans and a boat on the river.
class BridgeScene : public ::testing::Test {
 protected:
  testing::TestHost host;
  Scene* scene = nullptr;
  PonteGirevoleManager* manager = nullptr;
  PathFollower *car = nullptr, *otherCar = nullptr;
  TurnDegree *span1 = nullptr, *span2 = nullptr;
  BoatPathFollower* boat = nullptr;

  // All references are wired while the scene loads, ahead of the first step, so the manager
  // already has its cars, spans and boat when it starts.
  BridgeScene() {
    host.LoadScene([&](Scene& s) {
      scene = &s;
      SceneObject& root = s.CreateObject("Bridge");
      root.SetTag("3DModel");
      manager = &root.Add<PonteGirevoleManager>();
      car = &Follower<PathFollower>(root, "Car", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
      otherCar = &Follower<PathFollower>(root, "Other car", {{0, 0, 0}, {40, 0, 0}, {40, 40, 0}});
      span1 = &root.scene().CreateObject("Span 1", &root).Add<TurnDegree>();
      span2 = &root.scene().CreateObject("Span 2", &root).Add<TurnDegree>();
      boat = &Follower<BoatPathFollower>(root, "Boat", {{0, -5, 0}, {30, -5, 0}});
      manager->ponte1 = span1;
      manager->ponte2 = span2;
      manager->carManager = {car, otherCar};
      manager->boatManager = boat;
      manager->boat = &boat->sceneObject();
    });
  }

  // A follower on an object of its own, with its path's points beside it.
  template <class T>
  T& Follower(SceneObject& root, const std::string& name, const std::vector<Vec3>& points) {
    SceneObject& mover = root.scene().CreateObject(name, &root);
    auto& follower = mover.Add<T>();
    for (std::size_t i = 0; i < points.size(); ++i) {
      SceneObject& point = root.scene().CreateObject(name + " point " + std::to_string(i), &root);
      point.transform().SetPosition(points[i]);
      // The path keeps pointers to the points' transforms. The points hang from the root rather
      // than from the mover; as its children they would travel along with it and stay out of
      // reach.
      follower.path.push_back(&point.transform());
    }
    return follower;
  }

  // Returned by reference so that tests can both raise the flag and see it fall.
  bool& sceneOn() { return host.world().ClassState<PonteGirevoleManager::Shared>().startSceneON; }
  std::int64_t frame() { return host.world().time().frameCount; }
};

TEST_F(BridgeScene, ACarDrivesThroughEachPointInTurnThenTurnsRoundAndStops) {
  host.Step();
  sceneOn() = true;
  std::vector<std::int32_t> reached;
  // The 30 second limit ends the loop if the car gets stuck, so the checks below fail instead of
  // the test hanging.
  while (car->enabled() && host.world().time().time < 30) {
    // Index and distance are read before the step, because a point counts as reached from where
    // the car stood then, not from where the step leaves it.
    const std::int32_t before = car->currentPoint;
    const float distance = Distance(car->transform().position(), car->path[before]->position());
    host.Step();
    if (car->currentPoint != before) {
      EXPECT_LE(distance, car->reachDist) << "point " << before;
      reached.push_back(before);
    }
  }
  // The car starts on point 0, at distance 0, so that point is ticked off too. After point 2 the
  // index goes back to 0.
  EXPECT_EQ(reached, (std::vector<std::int32_t>{0, 1, 2}));
  EXPECT_FALSE(car->enabled());
  EXPECT_EQ(car->currentPoint, 0);
  EXPECT_TRUE(ApproxEqual(car->transform().rotation(), Quat::FromAngleAxis(180, Vec3::Forward())));
}

TEST_F(BridgeScene, TheBridgesAndTheBoatWaitForTheFirstCarAndStartTheFrameAfterItStops) {
  host.Step();
  EXPECT_FALSE(span1->enabled());
  EXPECT_FALSE(span2->enabled());
  EXPECT_FALSE(boat->enabled());

  // Nothing moves until the scene is started.
  host.Advance(3);
  EXPECT_TRUE(ApproxEqual(car->transform().position(), Vec3::Zero()));

  sceneOn() = true;
  std::int64_t carStopped = -1;
  while (!span1->enabled() && host.world().time().time < 30) {
    host.Step();
    // Keeps the first frame in which the car is found disabled; the test for a negative value
    // stops later rounds from overwriting it.
    if (carStopped < 0 && !car->enabled()) carStopped = frame();
  }
  ASSERT_GT(carStopped, 0);
  EXPECT_EQ(frame(), carStopped + 1);
  EXPECT_TRUE(span2->enabled());
  EXPECT_TRUE(boat->enabled());
  EXPECT_TRUE(otherCar->enabled());  // still on its way
}

TEST_F(BridgeScene, TheOtherCarsArrivalOpensNothing) {
  std::swap(car->path, otherCar->path);  // the other car has the short road now
  host.Step();
  sceneOn() = true;
  host.TimeWhen([&] { return !otherCar->enabled(); }, 30);
  // The manager needs one frame to answer the first car's arrival, so five more are ample to show
  // that it ignores this one.
  host.Step(5);
  EXPECT_FALSE(span1->enabled());
  EXPECT_FALSE(boat->enabled());
}

TEST_F(BridgeScene, TheBoatSailsAtTwiceTheCarsPaceAndIsGoneAtTheEndOfItsRiver) {
  host.Step();
  for (auto* c : {car, otherCar}) c->SetEnabled(false);
  boat->SetEnabled(true);  // as the manager does once the first car is in
  sceneOn() = true;
  host.Step();
  // One frame's interpolation: twice the car's factor.
  const float factor = static_cast<float>(host.frameSeconds()) * boat->speed * 2;
  // The boat starts at the origin and heads for (0, -5, 0), so y goes from 0 to -5 * factor; a
  // factor of 0.1 would give -0.5.
  EXPECT_NEAR(boat->transform().position().y, -5 * factor, 1e-4);

  const double end = host.TimeWhen([&] { return !boat->sceneObject().activeFlag(); }, 30);
  EXPECT_GT(end, 0);
  // The boat's index stays one past the last of its two points, unlike a car's, which returns to
  // 0.
  EXPECT_EQ(boat->currentPoint, 2);
}

}  // namespace
}  // namespace orvella
