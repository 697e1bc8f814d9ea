// Objects moved, turned and scaled by the fingers, and scaled by a zoom slider.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/slider.h"
#include "platform/web/layout_rect.h"
#include "presenters/scene_behaviours/simple_move.h"
#include "presenters/scene_behaviours/simple_rotate.h"
#include "presenters/scene_behaviours/simple_rotate_scale.h"
#include "presenters/scene_behaviours/simple_scale.h"
#include "tests/presenters/scene_behaviours/behaviour_scene.h"

namespace orvella {
namespace {

using FingerGestures = BehaviourScene;

// Each test drives a gesture through Stroke, which takes the fingers' movement in pixels, then
// their twist in degrees, then the pinch factor, and compares the object before and after. Models
// are judged by where they appear through the main camera, since moving and turning depend on its
// view; UI rectangles are judged in their own pixels. The zoom test uses no fingers: it sets a
// slider and steps the host so that SimpleScale reads it.
TEST_F(FingerGestures, AModelFollowsTheFingersOnTheScreenAtItsDepth) {
  SceneObject& parent = Make("Stage");
  parent.transform().SetLocalScale({2, 2, 2});
  parent.transform().SetPosition({1, 0, 0});
  SceneObject& model = Make("Model", &parent);
  // Under the parent's scale and offset this is (1, 2, 4) in the world. The two spaces differ on
  // purpose, so a movement applied in the wrong one would miss the fingers.
  model.transform().SetLocalPosition({0, 1, 2});
  model.Add<SimpleMove>();
  host.Step();
  const Vec3 before = camera->WorldToScreen(model.transform().position());

  Stroke({108, -54});
  const Vec3 after = camera->WorldToScreen(model.transform().position());
  // The third component is the depth, which has to stay the same while x and y follow the fingers
  // pixel for pixel.
  EXPECT_TRUE(ApproxEqual(after, before + Vec3{108, -54, 0}, 1e-2f)) << before << " -> " << after;

  host.Step();
  EXPECT_TRUE(ApproxEqual(camera->WorldToScreen(model.transform().position()), after, 1e-2f)) << "no fingers, no move";
}

TEST_F(FingerGestures, AUiRectangleMovesByTheFingersPixels) {
  SceneObject& sticker = Make("Sticker");
  sticker.transform().SetLocalPosition({10, 20, 5});
  auto& rect = sticker.Add<LayoutRect>();
  rect.offsetMin = {-50, -50};
  rect.offsetMax = {50, 50};
  sticker.Add<SimpleMove>();

  Stroke({30, -12});
  EXPECT_TRUE(ApproxEqual(sticker.transform().localPosition(), {40, 8, 5}, 1e-3f));
  // Both corners shift by the same (30, -12), so the rectangle keeps its size of 100 by 100.
  EXPECT_TRUE(ApproxEqual(rect.offsetMin, {-20, -62}, 1e-3f));
  EXPECT_TRUE(ApproxEqual(rect.offsetMax, {80, 38}, 1e-3f));
}

TEST_F(FingerGestures, WithoutAMainCameraAModelStaysWhereItIs) {
  SceneObject& model = Make("Model");
  model.transform().SetPosition({1, 2, 3});
  model.Add<SimpleMove>();
  model.Add<SimpleRotate>();
  camera->SetEnabled(false);
  // The stroke both moves and twists, so each of the two behaviours has something to ignore.
  Stroke({100, 100}, 40);
  EXPECT_EQ(model.transform().position(), (Vec3{1, 2, 3}));
  EXPECT_TRUE(ApproxEqual(model.transform().rotation(), Quat::Identity()));
}

TEST_F(FingerGestures, ATwistTurnsTheModelOnTheScreenAsTheFingersTurn) {
  // The camera looks down at the model from above and to the side, so the
  // turn about its forward axis is not a turn about any axis of the model.
  camera->transform().SetPosition({0, 10, -10});
  camera->transform().LookAt({0, 0, 0});
  SceneObject& model = Make("Model");
  model.transform().SetRotation(Quat::FromEuler(0, 30, 0));
  model.Add<SimpleRotate>();

  auto screenAngle = [&] {
    const Vec3 centre = camera->WorldToScreen(model.transform().position());
    // The tip is only 0.01 from the centre, so perspective hardly bends the angle measured between
    // the two projected points.
    const Vec3 tip = camera->WorldToScreen(model.transform().position() + model.transform().right() * 0.01f);
    return std::atan2(tip.y - centre.y, tip.x - centre.x) * kRad2Deg;
  };
  const float before = screenAngle();
  Stroke({0, 0}, 35);
  EXPECT_NEAR(screenAngle() - before, 35, 0.5) << "counter-clockwise fingers turn it counter-clockwise";
}

TEST_F(FingerGestures, APinchScalesAndATwistTurnsTogether) {
  SceneObject& model = Make("Model");
  model.transform().SetLocalScale({1, 2, 3});
  model.Add<SimpleRotateScale>();

  Stroke({0, 0}, 20, 1.5f);
  EXPECT_TRUE(ApproxEqual(model.transform().localScale(), {1.5f, 3, 4.5f}, 1e-4f));
  EXPECT_TRUE(ApproxEqual(model.transform().rotation(), Quat::FromAngleAxis(20, Vec3::Forward())));

  // The factor applies to the scale the last pinch left, not to the first one: 1.5 x 0.5 = 0.75 on
  // x. Every axis gets the same factor, so the proportions 1:2:3 stay.
  Stroke({0, 0}, 0, 0.5f);
  EXPECT_TRUE(ApproxEqual(model.transform().localScale(), {0.75f, 1.5f, 2.25f}, 1e-4f));
}

TEST_F(FingerGestures, TheZoomSliderAddsUpToFiveThousandToTheStartingScale) {
  SceneObject& model = Make("Model");
  model.transform().SetLocalScale({2, 3, 4});
  SceneObject& holder = Make("Zoom");
  auto& slider = holder.Add<Slider>();
  auto& zoom = holder.Add<SimpleScale>();
  zoom.zoomSlider = &slider;
  zoom.transform = &model.transform();
  // This step lets SimpleScale start and note (2, 3, 4) as its base, so it must come before the
  // scale is changed to sevens below.
  host.Step();

  struct Case {
    float value;
    Vec3 scale;
  };
  // At 0 the scale is left as it is, whatever it has become meanwhile.
  model.transform().SetLocalScale({7, 7, 7});
  // Each value above 0 adds value x 5000 to the noted base, whatever the scale is now: 0.5 gives 2
  // + 2500 = 2502. Going back to 0 doesn't restore the base but leaves the last scale, as the
  // final case shows.
  for (const Case& c : {Case{0, {7, 7, 7}}, Case{1, {5002, 5003, 5004}}, Case{0.5f, {2502, 2503, 2504}},
                        Case{0, {2502, 2503, 2504}}}) {
    slider.SetValue(c.value);
    host.Step();
    EXPECT_TRUE(ApproxEqual(model.transform().localScale(), c.scale)) << "slider " << c.value;
  }
}

}  // namespace
}  // namespace orvella
