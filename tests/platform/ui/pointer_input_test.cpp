// Simulated touches on objects: the order of notifications, clicks, and the
// UI camera's input switches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/collider.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/press_handler.h"
#include "platform/ui/toggle.h"
#include "tests/platform/ui/ui_scene.h"

namespace orvella {
namespace {

using Events = std::vector<std::string>;

// Turns each notification into a line of text, so one comparison of `events` checks content and
// order together. Coordinates are cut to whole numbers, so fractions of a pixel do not show.
struct Recorder : PressHandler {
  Events events;
  void OnPressChanged(bool pressed) override { events.push_back(pressed ? "press" : "release"); }
  void OnClick() override { events.push_back("click"); }
  void OnDragBegan() override {
    const Vec2 at = pointerPosition();
    events.push_back("drag start at " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
  }
  void OnDragMoved(Vec2 d) override { events.push_back("drag " + std::to_string(int(d.x)) + "," + std::to_string(int(d.y))); }
  void OnDragEnded() override { events.push_back("drag end"); }
};

class Pointer : public testing::UiScene {
 protected:
  PointerInput input{world()};
  // Declaration order matters here: `recorder` is initialised from `model`, so `model` must come
  // first.
  SceneObject& model = Make("Model");
  Recorder& recorder = model.Add<Recorder>();
};

TEST_F(Pointer, ATouchThatMovesIsADragAndNoClick) {
  ASSERT_TRUE(input.Press(model, {100, 200}));
  // The first movement starts the drag, reported at the press point 100,200 and followed by the
  // movement 5,0. MoveTo then reports the difference from the last position: 105,203 less 105,200
  // is 0,3.
  input.MoveBy({5, 0});
  input.MoveTo({105, 203});
  input.MoveBy({0, 0});  // no movement, no notification
  input.Release();
  EXPECT_EQ(recorder.events,
            (Events{"press", "drag start at 100,200", "drag 5,0", "drag 0,3", "drag end", "release"}));
}

TEST_F(Pointer, ATapClicksButtonsAndFlipsToggles) {
  ASSERT_TRUE(input.Tap(model));
  EXPECT_EQ(recorder.events, (Events{"press", "release", "click"}));

  auto& button = Make("WWW").Add<Button>();
  int clicks = 0;
  button.clickListeners().Add({this, "count"}, [&](SceneObject&) { ++clicks; });
  input.Tap(button.sceneObject());
  EXPECT_EQ(clicks, 1);

  auto& toggle = Make("Hide").Add<Toggle>();
  input.Tap(toggle.sceneObject());
  EXPECT_TRUE(toggle.isOn());
}

TEST_F(Pointer, TheUiCameraSwitchesDecideWhichPointersGetThrough) {
  struct Case {
    bool touch, mouse;
    bool touchGoes, mouseGoes;
  };
  // Each kind of pointer answers to its own switch, and Tap returns whether it got through. The
  // two mixed cases would fail if one switch governed both.
  for (const Case& c : {Case{true, true, true, true}, Case{false, false, false, false},
                        Case{true, false, true, false}, Case{false, true, false, true}}) {
    camera().SetTouchInput(c.touch);
    camera().SetMouseInput(c.mouse);
    EXPECT_EQ(input.Tap(model, {}, PointerKind::Touch), c.touchGoes) << c.touch << c.mouse;
    EXPECT_EQ(input.Tap(model, {}, PointerKind::Mouse), c.mouseGoes) << c.touch << c.mouse;
  }
  recorder.events.clear();
  camera().SetInput(false);
  input.Tap(model);
  EXPECT_TRUE(recorder.events.empty()) << "a blocked touch tells nothing";

  camera().SetInput(true);
  camera().sceneObject().SetActiveFlag(false);
  EXPECT_FALSE(input.Tap(model)) << "without a live UI camera nothing gets through";
}

TEST_F(Pointer, HiddenObjectsCannotBeTouched) {
  model.SetActiveFlag(false);
  EXPECT_FALSE(input.Press(model));
  EXPECT_FALSE(input.pressing());
}

TEST_F(Pointer, AnObjectDestroyedDuringATouchHearsNoMore) {
  input.Press(model);
  scene().Destroy(model);
  host.Step();  // destruction happens at the end of the frame
  // `model` and `recorder` now refer to a destroyed object, so from here on the test asks only the
  // input. Moving and releasing with nothing held must still work and end the touch.
  EXPECT_EQ(input.pressed(), nullptr);
  input.MoveBy({3, 3});
  input.Release();
  EXPECT_FALSE(input.pressing());
}

TEST_F(Pointer, EveryInputOfAWorldSharesOnePointer) {
  input.Press(model, {7, 8});
  // The touch state belongs to the world, so a second input sees the press at 7,8 and its move to
  // 8,8 shows in the first.
  PointerInput other(world());
  EXPECT_TRUE(other.pressing());
  EXPECT_EQ(other.pressed(), &model);
  other.MoveBy({1, 0});
  EXPECT_EQ(input.position(), (Vec2{8, 8}));
}

// A touch on the screen finds 3D objects through their colliders, on a ray
// from the main camera: the nearest live collider under the point wins.
TEST_F(Pointer, ATouchAtAScreenPointPressesTheNearestColliderUnderIt) {
  host.device().SetScreenSize({1000, 2000});
  // A 2 by 2 square in the plane z = 0, built of the triangles 0,1,2 and 0,2,3 that share a
  // diagonal. Both walls hold the same mesh and differ only in name and depth.
  auto square = std::make_shared<Mesh>(Mesh{{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, {}, {0, 1, 2, 0, 2, 3}, {}});
  auto wall = [&](const char* name, float z) -> SceneObject& {
    SceneObject& o = scene().CreateObject(name);
    o.transform().SetPosition({0, 0, z});
    o.Add<Collider>().mesh = square;
    o.Add<Recorder>();
    return o;
  };
  SceneObject& near = wall("Near", 5);
  SceneObject& far = wall("Far", 10);
  const Vec2 centre{500, 1000};
  // Has to run before the Eye object below exists, since that object supplies the main camera.
  EXPECT_FALSE(input.PressAt(centre)) << "no main camera, no ray";

  SceneObject& eye = scene().CreateObject("Eye");
  eye.SetTag(Camera::kMainTag);
  eye.Add<Camera>();
  struct Case {
    const char* what;
    Vec2 point;
    bool nearLive;
    SceneObject* pressed;
  };
  for (const Case& c : {Case{"the nearer wall hides the farther", centre, true, &near},
                        Case{"a switched-off collider lets the touch through", centre, false, &far},
                        Case{"beside both walls nothing is hit", {0, 0}, true, nullptr}}) {
    SCOPED_TRACE(c.what);
    // Set in every case, so the third one has the near wall's collider live again after the second
    // switched it off.
    near.ComponentOf<Collider>()->SetEnabled(c.nearLive);
    EXPECT_EQ(input.PressAt(c.point), c.pressed != nullptr);
    EXPECT_EQ(input.pressed(), c.pressed);
    input.Release();
  }
  // Each wall is hit in one case, and pressing and releasing without movement is a click. The miss
  // adds nothing to either list.
  EXPECT_EQ(near.ComponentOf<Recorder>()->events, (Events{"press", "release", "click"}));
  EXPECT_EQ(far.ComponentOf<Recorder>()->events, (Events{"press", "release", "click"}));
}

}  // namespace
}  // namespace orvella
