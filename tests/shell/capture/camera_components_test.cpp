/*
 * Runs single camera components, each in a freshly loaded scene, against a test host that supplies
 * the tracking, capture, recorder and storage. The fixture registers a tracking engine as a world
 * service before a scene is built, so the components can find it from their first frame. The tests
 * then click or let time pass, and read the result from the host's state, journal and log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ar/tracking_engine.h"
#include "platform/engine/private_storage.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "shell/capture/camera_focus_manager.h"
#include "shell/capture/take_camera_screenshot.h"
#include "shell/capture/test_record_audio_listener.h"
#include "shell/capture/torch_components.h"
#include "tests/support/test_host.h"

namespace orvella::testing {
namespace {

using Texts = std::vector<std::string>;

class CameraComponents : public ::testing::Test {
 protected:
  CameraComponents() { host.world().SetService<TrackingEngine>(&engine); }

  // A scene with the flashlight button and one object carrying `T`.
  template <class T>
  T& Build() {
    T* made = nullptr;
    host.LoadScene([&made](Scene& s) {
      s.CreateObject("FlashButton");
      made = &s.CreateObject("Camera").Add<T>();
    });
    // One frame runs before the component is handed out, so its start-up work is already done when
    // a test looks at it.
    host.Step();
    return *made;
  }
  // The lookup has to reach inactive objects too, because a hidden button is one of the outcomes
  // checked.
  bool FlashButtonShown() { return host.world().scene()->Find("FlashButton", true)->activeFlag(); }
  Texts Torch() { return host.world().journal().Texts("torch"); }

  TestHost host{0.1};
  // Built from the host's world and tracking, so it must stay declared after the host.
  TrackingEngine engine{host.world(), host.tracking()};
};

TEST_F(CameraComponents, TheTorchCheckLeavesTheFlashButtonOnlyWhereATorchSwitches) {
  auto& check = Build<CheckFlashlight>();
  EXPECT_TRUE(check.torchWorks());
  EXPECT_TRUE(FlashButtonShown());
  // The check tries the torch by really switching it, and must leave it off afterwards.
  EXPECT_EQ(Torch(), (Texts{"on", "off"}));
  EXPECT_FALSE(host.tracking().torchOn());

  host.tracking().torchAvailable = false;
  auto& without = Build<CheckFlashlight>();
  EXPECT_FALSE(without.torchWorks());
  EXPECT_FALSE(FlashButtonShown());
}

TEST_F(CameraComponents, TheFirstTorchClickSwitchesTheTorchOff) {
  auto& button = Build<FlashLightOnOff>();
  // The torch is lit directly, not through the button. Otherwise it would be off already and the
  // first click would prove nothing.
  host.tracking().SetTorch(true);
  button.OnClick();
  EXPECT_FALSE(host.tracking().torchOn());
  button.OnClick();
  EXPECT_TRUE(host.tracking().torchOn());
  EXPECT_TRUE(button.believesOn());
}

TEST_F(CameraComponents, TheFocusManagerKeepsAskingForContinuousFocus) {
  Build<CameraFocusManager>();
  EXPECT_EQ(host.tracking().focusMode(), FocusMode::ContinuousAuto);
  engine.camera().SetFocusMode(FocusMode::Normal);
  host.Step();
  EXPECT_EQ(host.tracking().focusMode(), FocusMode::ContinuousAuto);
}

TEST_F(CameraComponents, APlainScreenshotIsAPngInTheStorageFolderWithItsLogLine) {
  auto& button = Build<TakeCameraScreenshot>();
  button.OnClick();
  host.Step();
  std::string bytes;
  ASSERT_TRUE(PrivateStorage::ReadFile(host.storage() / "screenshot.png", bytes));
  EXPECT_EQ(DecodePicture(bytes).height, 1920);
  EXPECT_TRUE(host.world().log().Contains("Saved screenshot to " + host.storage().string() + "/screenshot.png"));
}

TEST_F(CameraComponents, TheRecordingSelfTestRecordsSixSecondsWithoutSoundToTheGallery) {
  Build<testRecordAudioListener>();
  // The two advances add up to 5.9 and then 6.2 seconds, one on either side of the six second
  // length.
  host.Advance(5.9);
  EXPECT_TRUE(host.capture().gallery().empty());
  host.Advance(0.3);
  const auto& asked = *host.recorder().asked().front();
  EXPECT_EQ(asked.format.audioSampleRate, 0);
  EXPECT_EQ(asked.format.width, 720);
  ASSERT_EQ(host.capture().gallery().size(), 1u);
  EXPECT_EQ(host.capture().gallery()[0], asked.file.string());
  EXPECT_TRUE(host.world().log().Contains("Saved recording to: " + asked.file.string()));
}

}  // namespace
}  // namespace orvella::testing
