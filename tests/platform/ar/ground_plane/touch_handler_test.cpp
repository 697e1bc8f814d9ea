/*
 * Checks how two-finger strokes scale and turn the object, when the touch handler ignores them,
 * and what counts as a finger on the screen. A stroke or tap only takes effect in a frame, so the
 * host is stepped between the input and the check. Fingers and buttons pressed through the pointer
 * input show at once.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/label.h"
#include "platform/ui/touch_gestures.h"
#include "tests/platform/ar/ground_plane/ground_plane_scene.h"

namespace orvella {
namespace {

class TwoFingers : public GroundPlaneScene {
 protected:
  // The first frame sets the object to its product size of 0.5, so the scale of 1 has to be set
  // after it; the strokes' ratios can then be read straight from the scale.
  void SetUp() override {
    Load();
    host.Step();
    object->transform().SetLocalScale({1, 1, 1});
  }
  // The twist is in degrees and the pinch is the ratio of the fingers' spread, so 0 and 1 leave
  // the object as it is.
  void Stroke(float twist, float pinch) {
    TouchGestures::Of(host.world()).Stroke({540, 960}, {}, twist, pinch);
    host.Step();
  }
};

TEST_F(TwoFingers, APinchScalesTheObjectByTheSpreadsRatio) {
  touch->enablePinchScaling = true;
  // Pinches multiply: 1 * 1.5 = 1.5, then 1.5 * 0.5 = 0.75.
  Stroke(0, 1.5f);
  EXPECT_TRUE(ApproxEqual(object->transform().localScale(), {1.5f, 1.5f, 1.5f}, 1e-3f));
  Stroke(0, 0.5f);
  EXPECT_TRUE(ApproxEqual(object->transform().localScale(), {0.75f, 0.75f, 0.75f}, 1e-3f));
}

TEST_F(TwoFingers, ATwistTurnsTheObjectAboutUpTheWayTheFingersTurned) {
  touch->enableRotation = true;
  // Tilted like this, the object's own up axis no longer points up. A turn about that axis would
  // lift the front off the level, which the check on front.y would show.
  object->transform().SetLocalEulerDegrees({-90, 0, 0});  // standing up, as placed models are
  Stroke(30, 1);
  // Seen from above, counter-clockwise: the model's front (+x) turns towards +z.
  const Vec3 front = object->transform().right();
  EXPECT_NEAR(front.y, 0, 1e-4f);
  EXPECT_NEAR(std::atan2(front.z, front.x) * kRad2Deg, 30, 0.1f);
}

TEST_F(TwoFingers, DoNothingWhenSwitchedOffDisabledOrUnderAPage) {
  Stroke(45, 2);
  EXPECT_EQ(object->transform().localScale(), Vec3::One()) << "pinch and turn off";
  // From here both gestures are switched on, so the handler's own switch and then the page are
  // what hold the strokes back.
  touch->enablePinchScaling = touch->enableRotation = true;
  touch->SetEnabled(false);
  Stroke(45, 2);
  EXPECT_EQ(object->transform().localScale(), Vec3::One()) << "disabled";
  touch->SetEnabled(true);
  ui->SetInput(false);
  Stroke(45, 2);
  EXPECT_EQ(object->transform().localScale(), Vec3::One()) << "a page over the view";
  EXPECT_EQ(object->transform().localRotation(), Quat::Identity());
}

TEST_F(TwoFingers, ADoubleTapIsKnownForItsFrame) {
  EXPECT_FALSE(touch->DoubleTap());
  Tap({100, 100});
  host.Step();
  EXPECT_FALSE(touch->DoubleTap());
  Tap({100, 100}, 2);
  host.Step();
  EXPECT_TRUE(touch->DoubleTap());
  host.Step();
  EXPECT_FALSE(touch->DoubleTap());
}

TEST_F(TwoFingers, AFingerOnTheScreenIsAGestureFingerOrATouchThatHasNotEnded) {
  World& world = host.world();
  EXPECT_FALSE(AnyFingerDown(world));
  TouchGestures::Of(world).Down(0, {10, 10});
  EXPECT_TRUE(AnyFingerDown(world));
  TouchGestures::Of(world).Lift(0);
  host.Step();
  EXPECT_FALSE(AnyFingerDown(world));

  PointerInput finger(world);
  ASSERT_TRUE(finger.Press(*button));
  EXPECT_TRUE(AnyFingerDown(world));
  EXPECT_TRUE(placementUi->IsButtonPressed());
  finger.Release();
  EXPECT_FALSE(placementUi->IsButtonPressed());
  // A finger is down again, but IsButtonPressed looks at what was pressed, not merely whether
  // something was.
  ASSERT_TRUE(finger.Press(*object));
  EXPECT_FALSE(placementUi->IsButtonPressed()) << "the model is no on-screen button";
}

TEST_F(TwoFingers, ThePlacementUiWritesItsTitle) {
  placementUi->title = &button->Add<Label>();
  placementUi->UpdateTitle("Place the model");
  EXPECT_EQ(placementUi->title->text(), "Place the model");
}

}  // namespace
}  // namespace orvella
