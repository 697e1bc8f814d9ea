// A camera that makes content look larger, and the field of view widened
// for the phones that need it.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/label.h"
#include "presenters/scene_behaviours/fake_camera.h"
#include "presenters/scene_behaviours/iphone_x_adjuster.h"
#include "tests/presenters/scene_behaviours/behaviour_scene.h"

namespace orvella {
namespace {

// Two sets of tests share this file. The first places a tracking camera, a scaled camera and an
// anchor stage, lets FakeCamera run for a frame and compares the scaled camera's pose and field of
// view with the tracking camera's. The second starts an iPhoneXAdjuster on the main camera under
// different device identities and reads back the field of view and three labels. In both, fields
// are set before the host steps, because the results appear only once a frame has run.
class ScaledCamera : public BehaviourScene {
 protected:
  ScaledCamera() {
    stage.transform().SetPosition({1, 0, 2});
    tracking.transform().SetPosition({5, 4, -6});
    tracking.transform().SetLocalRotation(Quat::FromEuler(10, 20, 0));
    tracking.fieldOfView = 48;
    scaled.transform().SetPosition({9, 9, 9});
    fake.scaledCamera = &scaled;
    fake.trackingCamera = &tracking;
    fake.anchorStage = &stage;
  }

  SceneObject& stage = Make("AnchorStage");
  Camera& tracking = Make("ARCamera").Add<Camera>();
  Camera& scaled = Make("ScaledCamera").Add<Camera>();
  FakeCamera& fake = Make("Scaler").Add<FakeCamera>();
};

TEST_F(ScaledCamera, StandsAtTheTrackingCamerasOffsetFromTheStageShrunkByTheScale) {
  fake.cameraScale = 4;
  host.Step();
  // (5, 4, -6) is (4, 4, -8) from the stage; a quarter of that from it.
  EXPECT_TRUE(ApproxEqual(scaled.transform().localPosition(), {2, 1, 0}));
  // Only the offset shrinks: rotation and field of view are taken over unscaled.
  EXPECT_TRUE(ApproxEqual(scaled.transform().localRotation(), Quat::FromEuler(10, 20, 0)));
  EXPECT_EQ(scaled.fieldOfView, 48);

  // It follows the tracking camera every frame.
  tracking.transform().SetPosition({1, 0, 6});
  // The new position is (0, 0, 4) from the stage; a quarter of that, (0, 0, 1), puts the scaled
  // camera at (1, 0, 3).
  host.Step();
  EXPECT_TRUE(ApproxEqual(scaled.transform().localPosition(), {1, 0, 3}));
}

TEST_F(ScaledCamera, AScaleOutsideItsRangeLeavesTheScaledCameraWhereItIs) {
  // The values 0.0001 and 10000 are refused themselves, so both bounds lie outside the accepted
  // range. The expected pose and the 60 degrees are what the scaled camera had before, so nothing
  // may be written at all.
  for (float scale : {0.0f, 0.0001f, 10000.0f, 20000.0f, -3.0f}) {
    fake.cameraScale = scale;
    host.Step();
    EXPECT_EQ(scaled.transform().position(), (Vec3{9, 9, 9})) << scale;
    EXPECT_TRUE(ApproxEqual(scaled.transform().rotation(), Quat::Identity())) << scale;
    EXPECT_EQ(scaled.fieldOfView, 60) << scale;
  }
}

class WideScreenPhones : public BehaviourScene {
 protected:
  // The adjuster on the main camera, started on a phone of this model.
  void StartOn(const std::string& model) {
    host.device().SetIdentity({"id-1", "Android OS 12", model, "Anna's phone", "Handheld"});
    // Each call adds another adjuster while the earlier ones stay on the camera. A case that
    // expects 60 after one that expected 72 therefore also shows that an adjuster doesn't widen
    // the view again in later frames.
    auto& adjuster = camera->sceneObject().Add<iPhoneXAdjuster>();
    adjuster.deviceModel = &Make("Model").Add<Label>();
    adjuster.deviceName = &Make("Name").Add<Label>();
    adjuster.deviceType = &Make("Type").Add<Label>();
    host.Step();
  }
  std::string Text(const char* name) { return world().scene()->Find(name)->ComponentOf<Label>()->text(); }
};

TEST_F(WideScreenPhones, ShowTheDeviceAndWidenTheViewOnlyForTheListedModels) {
  struct Case {
    const char* model;
    float fieldOfView;
  };
  // A listed model counts wherever it stands in the device's text, as in "samsung SM-G955F" and
  // "SM-G955FD", but its case must match and a shorter name such as "Google Pixel 3a" is not
  // enough.
  for (const Case& c : {Case{"samsung SM-G955F", 72}, Case{"SM-G955FD", 72}, Case{"Google Pixel 3a XL", 72},
                        Case{"moto g(6) play", 72}, Case{"LGE LM-G710", 72}, Case{"Google Pixel 3a", 60},
                        Case{"sm-g955f", 60}, Case{"SM-G960F", 60}}) {
    camera->fieldOfView = 60;
    StartOn(c.model);
    EXPECT_EQ(camera->fieldOfView, c.fieldOfView) << c.model;
    EXPECT_EQ(Text("Model"), c.model);
    EXPECT_EQ(Text("Name"), "Anna's phone");
    EXPECT_EQ(Text("Type"), "Handheld");
    // Text finds labels by name, so the old ones must be gone before the next case makes its own
    // under the same names.
    for (const char* name : {"Model", "Name", "Type"}) world().scene()->Destroy(*world().scene()->Find(name));
    host.Step();
  }
}

}  // namespace
}  // namespace orvella
