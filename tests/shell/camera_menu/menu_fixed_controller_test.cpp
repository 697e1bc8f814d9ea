/*
 * Checks the menu controller from the user's side: buttons, keys, shaking the phone, location and
 * sound. Each test starts the scene, acts through the simulated device or an object's button, and
 * then reads flags, positions and journals. Some effects come at once, such as hiding buttons,
 * while others need frames or time, such as the torch and the sliding panels, so many checks
 * follow a step or an advance of the clock. Tests that open a page first serve its address,
 * because without one the page buttons have no effect.
 */
#include "shell/camera_menu/menu_fixed_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shell/camera_menu/camera_menu_scene.h"

namespace orvella::testing {
namespace {

using Texts = std::vector<std::string>;

class CameraMenu : public CameraMenuScene {};

TEST_F(CameraMenu, StartingRegistersTheDeviceAndSetsUpTheMenuAreaWebView) {
  Start();
  EXPECT_EQ(Reports("registerDevice"), 1);
  ASSERT_NE(menu->webView, nullptr);
  EXPECT_EQ(menu->webView->referenceRect(), menu->rectMenu);
  EXPECT_EQ(menu->webView->toolbarDoneButtonText, "Close");
  EXPECT_EQ(menu->webView->userAgent, "Orvella;android");
  EXPECT_FALSE(menu->webView->visible());
  EXPECT_NE(menu->webView, menu->myWebMenuSlider);

  // The scene creates myFlashLightButtonOFF, MyFlashLightOn and myVideoRECOffButton shown, so
  // finding them hidden proves that the menu set them itself when it started.
  const struct {
    const char* object;
    bool shown;
  } initial[] = {{"FlashButton", true},       {"myFlashLightButtonOFF", false}, {"MyFlashLightOn", false},
                 {"MyFlashLightOff", true},   {"myCountDown", false},           {"myVideoRECButton", true},
                 {"myVideoRECOffButton", false}};
  for (const auto& o : initial) EXPECT_EQ(Shown(o.object), o.shown) << o.object;
}

TEST_F(CameraMenu, TheTorchFollowsTheFlashlightButtonASecondLaterAndTheIconAtOnce) {
  Start();
  Click("FlashButton");
  EXPECT_TRUE(menu->lightOn);
  EXPECT_TRUE(Shown("MyFlashLightOn"));
  EXPECT_FALSE(Shown("MyFlashLightOff"));
  EXPECT_FALSE(host.tracking().torchOn());
  const double start = world().time().time;
  // Steps until the torch is on and yields that moment. It has to fall between 0.949 and 1.051
  // after the click, which allows for the clock moving in whole frames.
  const double on = host.TimeWhen([this] { return host.tracking().torchOn(); }, 2);
  EXPECT_NEAR(on - start, 1, 0.051);

  Click("FlashButton");
  EXPECT_FALSE(menu->lightOn);
  EXPECT_FALSE(Shown("MyFlashLightOn"));
  EXPECT_TRUE(Shown("MyFlashLightOff"));
  // Slightly more than the one second by which the torch trails its button.
  host.Advance(1.1);
  EXPECT_FALSE(host.tracking().torchOn());
  // Compares the whole channel, so the torch was switched exactly once each way.
  EXPECT_EQ(Journal("torch"), (Texts{"on", "off"}));
}

TEST_F(CameraMenu, ShakingThePhoneTwiceShowsAndHidesTheDevicePanelWithASoundEachTime) {
  Start();
  host.Step(5);  // steady: no shake
  EXPECT_FALSE(Shown("infoDevice"));
  // One frame of strong movement followed by rest. Coming back to rest must not count as another
  // shake, or the panel would be hidden again before the first check.
  auto shake = [this] {
    host.device().SetAcceleration({12, 0, -1});
    host.Step();
    host.device().SetAcceleration({0, 0, -1});
    host.Step(3);
  };
  shake();
  EXPECT_TRUE(Shown("infoDevice"));
  EXPECT_TRUE(menu->isInfoDeviceEnabled);
  shake();
  EXPECT_FALSE(Shown("infoDevice"));
  int sounds = 0;
  // Adds one for each matching line. "PageControl" is the name of the clip that the scene assigns
  // to myResetPageControlSound.
  for (const std::string& line : Journal("audio")) sounds += line.find("play PageControl") != std::string::npos;
  EXPECT_EQ(sounds, 2);
}

TEST_F(CameraMenu, AGentleMoveIsNoShake) {
  Start();
  host.device().SetAcceleration({9, 0, -1});  // less than 10 g away from the filter
  host.Step(3);
  EXPECT_FALSE(Shown("infoDevice"));
}

TEST_F(CameraMenu, ReleasingBackWithNoPageOpenQuitsTheAppAndClearsTheAssetCache) {
  Start();
  const std::size_t bundles = Mark("bundles");
  // The release is acted on by the frame that follows, so the host has to step before the journals
  // are read.
  host.device().ReleaseKey(Key::Back);
  host.Step();
  EXPECT_EQ(Journal("app"), Texts{"quit"});
  EXPECT_EQ(Since("bundles", bundles), Texts{"clear"});
}

TEST_F(CameraMenu, TheMenuKeyQuitsToo) {
  Start();
  host.device().ReleaseKey(Key::Menu);
  host.Step();
  EXPECT_EQ(Journal("app"), Texts{"quit"});
}

TEST_F(CameraMenu, TheSlideInMenuShowsOnceItsPageHasLoadedAndClosesBack) {
  StartWithSettings({"<MenuSliderURL>PAGES/menu.html</MenuSliderURL>"});
  Click("myMainMenuButtonUP");
  for (const char* bottom : {"myGoPlacementButtonDOWN", "myCameraMenuButtonDOWN", "FlashButton"})
    EXPECT_FALSE(Shown(bottom)) << bottom;
  EXPECT_FALSE(menu->myWebMenuSlider->visible());  // still loading
  // The load runs against the real local server, so the test waits for it to end before giving the
  // panel time to slide.
  ASSERT_TRUE(host.RunUntil([this] { return !menu->myWebMenuSlider->loading(); }));
  host.Advance(0.8);
  EXPECT_TRUE(menu->myWebMenuSlider->visible());
  EXPECT_TRUE(ApproxEqual(menu->myMainMenuSliderObject->transform().localPosition(), {374, -114, 0}));

  Click("myCloseMenuButton");
  EXPECT_FALSE(menu->myWebMenuSlider->visible());
  for (const char* bottom : {"myGoPlacementButtonDOWN", "myCameraMenuButtonDOWN", "FlashButton"})
    EXPECT_TRUE(Shown(bottom)) << bottom;
  // Closing hides the view and restores the buttons at once; only the panel needs time to return
  // to its place at -300.
  host.Advance(0.6);
  EXPECT_TRUE(ApproxEqual(menu->myMainMenuSliderObject->transform().localPosition(), {-300, -114, 0}));
}

TEST_F(CameraMenu, PageButtonsWithoutAnAddressDoNothing) {
  Start();
  const std::size_t web = Mark("web");
  // The served document has no entries here, so every page address is empty. The camera button in
  // particular must not enter camera mode, which would hide the controls and turn touch off with
  // no page to show.
  for (const char* button : {"myHomeButtonSlider", "myGoPlacementButtonDOWN", "myCameraMenuButtonDOWN",
                             "myIstruzioniButton", "myInfoButton", "myMarkerButton", "myPrivacyButton",
                             "myResetAppButton"})
    Click(button);
  menu->OnHomeButtonClicked();
  EXPECT_EQ(Since("web", web), Texts{});
  EXPECT_FALSE(MenuFixedController::IsMenuCameraOn(world()));
  EXPECT_TRUE(uiCamera->touchInput());
}

TEST_F(CameraMenu, TheCameraMenuOpensItsPageInANewWebViewAndTheCloseAreaGivesTheViewBack) {
  StartWithSettings({"<PhotoVideoURL>PAGES/camera.html</PhotoVideoURL>"});
  WebView* first = menu->webView;
  // Both paths are filled with old values first, so that finding them empty afterwards shows that
  // opening the camera menu cleared them.
  menu->photoPath = "/old/photo.jpg";
  VideoNATRECController::videoPath(world()) = "/old/video.mp4";
  Click("myCameraMenuButtonDOWN");
  // The earlier pointer is only compared and never followed, since the menu no longer holds that
  // view.
  EXPECT_NE(menu->webView, first);
  EXPECT_TRUE(menu->webView->visible());
  EXPECT_EQ(menu->rectMenu->offsetMax.y, 100);
  EXPECT_TRUE(MenuFixedController::IsMenuCameraOn(world()));
  EXPECT_FALSE(uiCamera->touchInput());
  EXPECT_FALSE(uiCamera->mouseInput());
  EXPECT_EQ(menu->photoPath, "");
  EXPECT_EQ(VideoNATRECController::videoPath(world()), "");
  for (const char* hidden : {"myMainMenuButtonUP", "myCameraMenuButtonDOWN", "myMessageStartInteraction", "myFocusMarker"})
    EXPECT_FALSE(Shown(hidden)) << hidden;

  Click("myCloseCameraMenuHiddenButton");
  EXPECT_FALSE(MenuFixedController::IsMenuCameraOn(world()));
  EXPECT_TRUE(uiCamera->touchInput());
  for (const char* shown : {"myMainMenuButtonUP", "myCameraMenuButtonDOWN", "myFocusMarker"})
    EXPECT_TRUE(Shown(shown)) << shown;
  // Flags and touch input come back with the click itself, whereas the slider has to be given time
  // to reach its resting place.
  host.Advance(0.7);
  EXPECT_TRUE(ApproxEqual(menu->myMenuCameraSliderObject->transform().localPosition(), {-4, 450, 0}));
}

TEST_F(CameraMenu, ALocationFixIsLoggedAndAUserWhoTurnedLocationOffIsToldApart) {
  // Set before Start(), because the position is read while the menu starts. The five values appear
  // in the log in the order given here.
  host.device().SetLastFix(LocationFix{45.5, 9.25, 120, 5, 1000});
  Start();
  EXPECT_TRUE(world().log().Contains("Location: 45.5 9.25 120 5 1000"));
  EXPECT_EQ(host.device().locationStatus(), LocationStatus::Running);

  // A second visit in the same world: the location switch has to change between the two starts for
  // the menu to notice it.
  world().UnloadScene();
  host.device().SetLocationEnabledByUser(false);
  Start();
  EXPECT_TRUE(world().log().Contains("GPS disabilitato da utente"));
}

TEST_F(CameraMenu, ASoundGoesToAFreeSourceOrANewSecondOneAndIsDroppedWhenTwoAreBusy) {
  Start();
  // The clip is long and no frame runs between the calls, so a source that has begun to play stays
  // busy. The first call takes the camera's own source, the second adds another and the third
  // finds none free, leaving two sounds from three calls.
  const auto clip = std::make_shared<const AudioClip>(AudioClip{"Click", 5});
  SceneObject& camera = Object("ARCamera");
  menu->PlaySoundOneShot(clip);
  menu->PlaySoundOneShot(clip);  // the first is busy: a second source
  EXPECT_EQ(camera.ComponentsOf<AudioSource>().size(), 2u);
  menu->PlaySoundOneShot(clip);  // both busy: dropped
  EXPECT_EQ(camera.ComponentsOf<AudioSource>().size(), 2u);
  EXPECT_EQ(host.audio().sounding().size(), 2u);
}

}  // namespace
}  // namespace orvella::testing
