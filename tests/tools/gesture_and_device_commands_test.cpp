// The runner's finger gestures ("gesture move|twist|pinch"), each measured
// whole in the next frame, and the phone's description ("device
// model|name|type"), set before the app starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/ui/touch_gestures.h"
#include "presenters/scene_behaviours/iphone_x_adjuster.h"
#include "presenters/scene_behaviours/simple_rotate_scale.h"
#include "tests/tools/runner_fixture.h"

namespace orvella {
namespace {

// A test can call Run several times on the same app: a scene started by one script is still there
// for the next, which is how single frames are looked at in between.
class GestureAndDeviceCommands : public testing::RunnerFixture {
 protected:
  GestureAndDeviceCommands() {
    // A camera that widens on some phones, and a model the fingers turn and scale.
    app.world().RegisterScene("Stage", [](Scene& s) {
      SceneObject& eye = s.CreateObject("Eye");
      // Camera::Main finds the camera by this tag when the description test reads its field of
      // view.
      eye.SetTag(Camera::kMainTag);
      eye.transform().SetPosition({0, 0, -10});
      eye.Add<Camera>();
      eye.Add<iPhoneXAdjuster>();
      s.CreateObject("Model").Add<SimpleRotateScale>();
    });
  }

  World& world() { return app.world(); }
  // Looked up afresh on each call, and valid only after a script has started Stage, since there is
  // no scene to search before that.
  SceneObject& Model() { return *world().scene()->Find("Model"); }
};

TEST_F(GestureAndDeviceCommands, EachGestureIsOneFramesFingerMovement) {
  Run("start Stage\nframes 1\n");
  const TouchGestures& fingers = TouchGestures::Of(world());
  struct Case {
    const char* line;
    Vec2 movement;
    float twist;
    float pinch;
  };
  // Each case also states the neutral value of what it leaves alone: no movement, no twist, and a
  // pinch of 1, because a pinch is a ratio and 1 means unchanged.
  for (const Case& c : {Case{"gesture move 120 -40.5", {120, -40.5f}, 0, 1}, Case{"gesture twist 30", {}, 30, 1},
                        Case{"gesture twist -90", {}, -90, 1}, Case{"gesture pinch 2.5", {}, 0, 2.5f}}) {
    Run(std::string(c.line) + "\nframes 1\n");
    EXPECT_TRUE(ApproxEqual(fingers.screenDelta(), c.movement, 1e-2f)) << c.line << ": " << fingers.screenDelta();
    EXPECT_NEAR(fingers.twistDegrees(), c.twist, 1e-3) << c.line;
    EXPECT_NEAR(fingers.pinchRatio(), c.pinch, 1e-5) << c.line;
    // The extra frame shows that a gesture does not linger, and it separates one case from the
    // next.
    Run("frames 1\n");
    EXPECT_EQ(fingers.screenDelta(), (Vec2{0, 0})) << c.line << ": one frame only";
    EXPECT_EQ(fingers.pinchRatio(), 1) << c.line;
  }
  // The model heard them: two turns and one pinch.
  EXPECT_TRUE(ApproxEqual(Model().transform().localScale(), {2.5f, 2.5f, 2.5f}, 1e-4f));
  // The turns add up: 30 and then -90 degrees leave -60 about the forward axis. The move does not
  // turn the model.
  EXPECT_TRUE(ApproxEqual(Model().transform().rotation(), Quat::FromAngleAxis(-60, Vec3::Forward()), 1e-3f));
}

TEST_F(GestureAndDeviceCommands, BadGesturesAreBadScripts) {
  Run("start Stage\n");
  struct Case {
    const char* line;
    const char* problem;
  };
  // A twist stops short of 180 degrees because half a turn one way looks the same as half a turn
  // the other. "nan" has its own case since common number parsers accept it, and comparisons with
  // it are false, so a range check alone could let it through.
  for (const Case& c : {Case{"gesture spin 3", "gesture takes move, twist or pinch"},
                        Case{"gesture move 10", "gesture move takes DX DY"},
                        Case{"gesture twist 10 20", "gesture twist takes one number"},
                        Case{"gesture move 10 down", "gesture move takes numbers, not 'down'"},
                        Case{"gesture twist 180", "less than 180 degrees either way"},
                        Case{"gesture twist nan", "gesture twist takes numbers, not 'nan'"},
                        Case{"gesture pinch 0", "gesture pinch takes a ratio above 0"},
                        Case{"gesture pinch -2", "gesture pinch takes a ratio above 0"}}) {
    EXPECT_NE(Refusal(std::string(c.line) + "\n").find(c.problem), std::string::npos) << c.line;
  }
  // With no kind of gesture at all, the refusal is the general one about arguments and not one of
  // the gesture messages above.
  EXPECT_NE(Refusal("gesture\n").find("wrong arguments for 'gesture'"), std::string::npos);
  // A gesture takes effect in the next frame, so one frame is run before the model is checked for
  // changes.
  Run("frames 1\n");
  EXPECT_EQ(Model().transform().localScale(), Vec3::One()) << "no refused gesture reached the fingers";
}

TEST_F(GestureAndDeviceCommands, TheDescriptionIsSetBeforeStartAndSeenByTheApp) {
  // A value runs to the end of its line, so the spaces, slash and apostrophe in these must come
  // through unchanged.
  Run("device model samsung SM-G955F/DS\ndevice name Anna's phone\ndevice type Desktop\nstart Stage\nframes 1\n");
  const DeviceIdentity identity = world().device().identity();
  EXPECT_EQ(identity.model, "samsung SM-G955F/DS");
  EXPECT_EQ(identity.name, "Anna's phone");
  EXPECT_EQ(identity.type, "Desktop");
  EXPECT_EQ(identity.uniqueIdentifier, "sim-device-0001") << "the rest stays";
  // The camera's angle is set by iPhoneXAdjuster, so this shows that a component in the scene saw
  // the scripted description, beyond the device service holding it.
  EXPECT_EQ(Camera::Main(*world().scene())->fieldOfView, 72);
}

TEST_F(GestureAndDeviceCommands, ABadDescriptionOrOneAfterStartIsABadScript) {
  EXPECT_NE(Refusal("device type Phone\n").find("device type takes Unknown, Handheld, Console or Desktop"),
            std::string::npos);
  EXPECT_NE(Refusal("device colour red\n").find("device takes model, name or type"), std::string::npos);
  EXPECT_NE(Refusal("device model\n").find("wrong arguments for 'device'"), std::string::npos);
  // The scene starts before the device line is reached, so the refusal is about order; the model
  // name itself is well formed.
  EXPECT_NE(Refusal("start Stage\ndevice model SM-G950F\n").find("device comes before start"), std::string::npos);
  // None of the refused lines changed anything: the simulated phone keeps the description it began
  // with.
  EXPECT_EQ(world().device().identity().model, "Simulated Phone");
  EXPECT_EQ(world().device().identity().type, "Handheld");
}

}  // namespace
}  // namespace orvella
