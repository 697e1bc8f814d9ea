/*
 * Checks a component that turns its object by 100 degrees a second about whichever of its own axes
 * are switched on. Each case loads a new host, lets one step pass for the component to start, and
 * compares the rotation before and after the next one. Starting also fixes the sign of the turn
 * and makes the collider a trigger.
 */
#include "presenters/model_behaviours/rotate_asset.h"

#include <gtest/gtest.h>

#include "platform/engine/collider.h"
#include "platform/engine/world.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

struct SpinCase {
  const char* name;
  bool x, y, z, positive;
  // A plain function pointer is enough here, as the lambdas in the table capture nothing.
  Quat (*turnOfOneSecond)();
};

Quat About(Vec3 axis, float degrees) { return Quat::FromAngleAxis(degrees, axis); }

TEST(RotateAsset, SpinsAboutTheChosenOwnAxesInTheOrderXYZ) {
  const SpinCase cases[] = {
      {"y, negative", false, true, false, false, [] { return About(Vec3::Up(), -100); }},
      {"y, positive", false, true, false, true, [] { return About(Vec3::Up(), 100); }},
      {"x then z", true, false, true, true,
       [] { return About(Vec3::Right(), 100) * About(Vec3::Forward(), 100); }},
  };
  for (const SpinCase& c : cases) {
    SCOPED_TRACE(c.name);
    // One frame of a second shows the order of the axes within a frame.
    testing::TestHost host(1.0);
    SceneObject* object = nullptr;
    // After this quarter turn the object's own x axis points along the world's y, so a spin about
    // world axes would give a different result.
    const Quat start = About(Vec3::Forward(), 90);  // own axes differ from the world's
    host.LoadScene([&](Scene& s) {
      object = &s.CreateObject("Windmill");
      object->transform().SetRotation(start);
      auto& spin = object->Add<RotateAsset>();
      spin.isRotateX = c.x;
      spin.isRotateY = c.y;
      spin.isRotateZ = c.z;
      spin.positiveRotation = c.positive;
    });
    host.Step();  // starts
    const Quat before = object->transform().rotation();
    host.Step();
    // Multiplying on the right turns about the object's own axes; on the left it would turn about
    // the world's.
    EXPECT_TRUE(ApproxEqual(object->transform().rotation(), before * c.turnOfOneSecond(), 1e-3f))
        << object->transform().rotation();
  }
}

TEST(RotateAsset, StartingMakesItsOwnColliderATriggerAndSetsTheDirection) {
  testing::TestHost host;
  RotateAsset* spin = nullptr;
  Collider* collider = nullptr;
  host.LoadScene([&](Scene& s) {
    SceneObject& o = s.CreateObject("Sail");
    collider = &o.Add<Collider>();
    spin = &o.Add<RotateAsset>();
  });
  host.Step();
  EXPECT_TRUE(collider->isTrigger);
  // positiveRotation is left untouched here, and the direction comes out as -1.
  EXPECT_EQ(spin->posOrNeg, -1);
}

}  // namespace
}  // namespace orvella
