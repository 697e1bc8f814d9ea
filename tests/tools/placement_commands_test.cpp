// The runner's ground-plane commands: the floor the camera sees, taps on
// screen points, and the pinch and twist of the placed object.
#include <gtest/gtest.h>

#include <string>

#include "platform/ar/anchor.h"
#include "platform/ar/placer.h"
#include "platform/ar/screen_taps.h"
#include "platform/ar/touch_handler.h"
#include "platform/ui/ui_camera.h"
#include "tests/tools/runner_fixture.h"

namespace orvella {
namespace {

// The tests share a scene with one model that can be placed and then scaled and turned. It starts
// unplaced, and no test gets a placed one unless it calls Place.
class PlacementCommands : public testing::RunnerFixture {
 protected:
  PlacementCommands() {
    // An object the fingers scale and turn once it is placed.
    app.world().RegisterScene("Stage", [](Scene& s) {
      s.CreateObject("Eye").Add<UiCamera>();
      SceneObject& anchor = s.CreateObject("Anchor");
      anchor.Add<Anchor>();
      SceneObject& model = s.CreateObject("Model");
      model.Add<Placer>().ProductSize = 1;
      auto& touch = model.Add<TouchHandler>();
      // The handler works on the transform it is pointed at, here the model's own, so the gesture
      // tests can read the result from Model().
      touch.m_AugmentationObject = &model.transform();
      touch.enablePinchScaling = touch.enableRotation = true;
    });
  }

  SceneObject& Model() { return *app.world().scene()->Find("Model", true); }
  // Hands the placer its anchor directly, so the gesture tests need neither a floor nor a tap.
  void Place() { Model().ComponentOf<Placer>()->SetProductAnchor(&app.world().scene()->Find("Anchor")->transform()); }
};

TEST_F(PlacementCommands, TheFloorIsSetBeforeOrAfterStartAndCanGo) {
  Run("floor -1.25\n");
  // The floor is kept by the simulated tracking, which exists before the app starts, so the
  // command works at either time. "none" empties the value instead of setting it to 0, which would
  // be a real height.
  EXPECT_EQ(simulated.tracking.floor.floorHeight, -1.25f);
  Run("start Stage\nfloor 0.5\n");
  EXPECT_EQ(simulated.tracking.floor.floorHeight, 0.5f);
  Run("floor none\n");
  EXPECT_FALSE(simulated.tracking.floor.floorHeight);
  EXPECT_NE(Refusal("floor low\n").find("floor takes a height or none"), std::string::npos);
}

TEST_F(PlacementCommands, ATapIsThePlaneFindersInTheNextFrame) {
  Run("start Stage\ntap 120.5 300\n");
  const ScreenTaps& taps = ScreenTaps::Of(app.world());
  // The command only leaves the tap for the next frame. Nothing shows until "frames 1" runs, and a
  // test that skips that step sees no tap.
  EXPECT_FALSE(taps.thisFrame());
  Run("frames 1\n");
  ASSERT_TRUE(taps.thisFrame());
  EXPECT_EQ(taps.thisFrame()->point, (Vec2{120.5f, 300}));
  EXPECT_EQ(taps.thisFrame()->count, 1);
  Run("tap 10 20 double\nframes 1\n");
  EXPECT_EQ(taps.thisFrame()->count, 2);
}

TEST_F(PlacementCommands, BadTapsAreBadScripts) {
  // This tap is well formed, so only the missing start can refuse it. The app is started next, so
  // that the cases below fail by their arguments.
  EXPECT_NE(Refusal("tap 1 2\n").find("the app has not started yet"), std::string::npos);
  Run("start Stage\n");
  struct Case {
    const char* line;
    const char* problem;
  };
  for (const Case& c : {Case{"tap 1 two", "tap takes screen coordinates"},
                        Case{"tap 1 2 triple", "takes double or nothing"}, Case{"tap 1 2 double 3", "wrong arguments"}})
    EXPECT_NE(Refusal(std::string(c.line) + "\n").find(c.problem), std::string::npos) << c.line;
}

TEST_F(PlacementCommands, PinchAndTwistActOnThePlacedObject) {
  Run("start Stage\nframes 1\n");
  // The scene is running and the model exists, but it has no anchor yet, so both gestures are
  // refused.
  EXPECT_NE(Refusal("pinch 2\n").find("nothing is placed to pinch"), std::string::npos);
  EXPECT_NE(Refusal("twist 30\n").find("nothing is placed to twist"), std::string::npos);
  Place();
  // Each gesture gets a frame of its own to act in before the next. The scale goes from 1 to 2 on
  // all axes, and a twist of 30 turns the model by -30 degrees about the up axis.
  Run("pinch 2\nframes 1\ntwist 30\nframes 1\n");
  EXPECT_TRUE(ApproxEqual(Model().transform().localScale(), {2, 2, 2}, 1e-3f));
  EXPECT_TRUE(ApproxEqual(Model().transform().rotation(), Quat::FromAngleAxis(-30, Vec3::Up()), 1e-3f));
  EXPECT_NE(Refusal("pinch 0\n").find("gesture pinch takes a ratio above 0"), std::string::npos);
  // A ratio of 0 and a turn of 200 degrees are refused even with the model placed, so the values
  // are at fault here.
  EXPECT_NE(Refusal("twist 200\n").find("less than 180 degrees"), std::string::npos);
}

}  // namespace
}  // namespace orvella
