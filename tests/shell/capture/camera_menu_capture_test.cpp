/*
 * Drives the capture menu the way a user does: the page sends messages, buttons are clicked, and
 * simulated time carries the countdowns and the recording forward. The helpers go through whole
 * flows and return the path of the photo or video, which the tests compare with the gallery, the
 * journal and the share lines. The capture menu has to be opened first, since the messages come
 * from its page. Opening it again starts a new visit, which drops the photo held from the last
 * one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/private_storage.h"
#include "tests/shell/camera_menu/camera_menu_scene.h"

namespace orvella::testing {
namespace {

using Texts = std::vector<std::string>;

// The capture menu's flows through the photo and video page: its messages,
// the countdowns, the photo and the recording, and sharing.
class CameraMenuCapture : public CameraMenuScene {
 protected:
  void OpenCaptureMenu() {
    StartWithSettings({"<PhotoVideoURL>PAGES/camera.html</PhotoVideoURL>"});
    Click("myCameraMenuButtonDOWN");
  }
  // "takePhoto", its countdown, and the photo saved.
  std::string TakePhoto() {
    MainPageSends("idButton=takePhoto");
    // A little more than the three second countdown, so that the photo exists when its path is
    // read.
    host.Advance(3.1);
    return menu->photoPath;
  }
  // "takeVideo", its countdown, `seconds` of recording, the stop button and the file.
  std::string RecordVideo(double seconds) {
    MainPageSends("idButton=takeVideo");
    host.Advance(3.1);
    host.Advance(seconds);
    Click("myVideoRECOffButton");
    // The file is finished a moment after the stop. Without these frames the path could still be
    // empty.
    host.Step(2);
    return VideoNATRECController::videoPath(world());
  }
};

TEST_F(CameraMenuCapture, APhotoIsTakenThreeSecondsAfterTakePhotoAndTheMenusComeBack) {
  OpenCaptureMenu();
  host.capture().SetLocalTime({2024, 3, 7, 15, 5, 6});
  // Kept from before the photo, to check at the end that this same page stays hidden.
  WebView* page = menu->webView;
  MainPageSends("idButton=takePhoto");
  EXPECT_FALSE(page->visible());
  EXPECT_TRUE(Shown("myLogoPhoto"));
  EXPECT_TRUE(Shown("myCountDown"));
  EXPECT_FALSE(Shown("myMenus"));

  // The checks at 2.9 and 3.1 seconds enclose the end of the countdown.
  host.Advance(2.9);
  EXPECT_EQ(menu->photoPath, "");
  host.Advance(0.2);
  // The name carries the time of the shot, not of the request: 15:05:06 plus the three second
  // countdown gives 03-05-09 on a twelve hour clock, followed by day 07, month 03 and year 24.
  const std::string photo = (host.storage() / "Orvella" / "Screenshot_03-05-09_07-03-24.jpg").string();
  EXPECT_EQ(menu->photoPath, photo);
  EXPECT_EQ(host.capture().gallery(), Texts{photo});
  EXPECT_FALSE(Shown("myCountDown"));
  EXPECT_FALSE(Shown("myLogoPhoto"));
  EXPECT_TRUE(Shown("myMenus"));
  EXPECT_TRUE(Shown("myMainMenuButtonUP"));
  EXPECT_TRUE(uiCamera->touchInput());
  EXPECT_TRUE(MenuFixedController::IsMenuCameraOn(world()));
  EXPECT_FALSE(page->visible());  // the page is not shown again
  EXPECT_TRUE(Journaled("audio", "play Shutter"));
  EXPECT_EQ(Reports("capturePhoto"), 1);
  std::string bytes;
  ASSERT_TRUE(PrivateStorage::ReadFile(photo, bytes));
  const Picture picture = DecodePicture(bytes);
  EXPECT_EQ(picture.width, 1080);
  EXPECT_EQ(picture.height, 1920);
}

TEST_F(CameraMenuCapture, AVideoOfA1080By1920ScreenIs720By1280At30FramesASecondInTheGallery2SecondsLater) {
  OpenCaptureMenu();
  MainPageSends("idButton=takeVideo");
  EXPECT_TRUE(Shown("myCountDownVideo"));
  EXPECT_FALSE(Shown("myGoPlacementButtonDOWN"));
  EXPECT_EQ(Reports("captureVideo"), 1);
  host.Advance(3.1);
  EXPECT_TRUE(menu->RecordOn);
  EXPECT_TRUE(recording->isRecording());
  EXPECT_TRUE(Shown("myVideoRECOffButton"));
  EXPECT_FALSE(Shown("myCountDownVideo"));
  EXPECT_TRUE(Shown("MyLogoVideo"));
  EXPECT_TRUE(Shown("myRECProgressNotification"));
  EXPECT_FALSE(Shown("myMainMenuButtonUP"));
  // A reference to the recorder's own entry, because its frame times are read again after the
  // recording has stopped.
  const auto& asked = *host.recorder().asked().back();
  // The width comes down from 1080 to 720 and the height by the same factor: 1920 * 720 / 1080 =
  // 1280.
  EXPECT_EQ(asked.format.width, 720);
  EXPECT_EQ(asked.format.height, 1280);
  EXPECT_EQ(asked.format.frameRate, 30);
  EXPECT_EQ(asked.format.videoBitRate, 5909760);
  EXPECT_EQ(asked.format.keyFrameInterval, 3);
  EXPECT_EQ(asked.format.audioSampleRate, 48000);
  EXPECT_EQ(asked.format.audioChannels, 2);

  host.Advance(2);
  // Touch input is turned off by hand, so that finding it on below shows that the stop turned it
  // on.
  uiCamera->SetInput(false);
  Click("myVideoRECOffButton");
  EXPECT_FALSE(menu->RecordOn);
  EXPECT_TRUE(menu->videoRecOffButtonClicked);
  EXPECT_FALSE(recording->isRecording());
  EXPECT_TRUE(uiCamera->touchInput());
  EXPECT_TRUE(Shown("myMainMenuButtonUP"));
  EXPECT_FALSE(Shown("MyLogoVideo"));
  // Two seconds at 20 frames a second give a picture every frame: one per slot reached.
  EXPECT_NEAR(static_cast<double>(asked.frameTimes.size()), 41, 1);

  const double done = host.TimeWhen([this] { return !VideoNATRECController::videoPath(world()).empty(); }, 1);
  const std::string video = VideoNATRECController::videoPath(world());
  EXPECT_FALSE(Shown("myRECProgressNotification"));
  EXPECT_TRUE(host.capture().gallery().empty());
  const double inGallery = host.TimeWhen([this] { return !host.capture().gallery().empty(); }, 3);
  // The tolerance is one frame of 0.05 s and a little for rounding.
  EXPECT_NEAR(inGallery - done, 2, 0.051);
  EXPECT_EQ(host.capture().gallery(), Texts{video});
}

TEST_F(CameraMenuCapture, StoppingTwiceOrStartingTwiceMakesOneRecording) {
  OpenCaptureMenu();
  MainPageSends("idButton=takeVideo");
  host.Advance(3.1);
  // A start during a running recording must not reach the recorder, so the number of requests
  // stays at one.
  recording->BeginRecording();
  EXPECT_EQ(host.recorder().asked().size(), 1u);
  Click("myVideoRECOffButton");
  // Marked after the first stop. The two further stops below must add no record line, which leaves
  // the "done" line of the finished file as the single new one.
  const std::size_t records = Mark("record");
  menu->OnVideoRECOffButtonClicked();
  recording->StopRecording();
  host.Step(2);
  const Texts after = Since("record", records);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_TRUE(after[0].starts_with("done ")) << after[0];
}

TEST_F(CameraMenuCapture, ShareMediaAfterAPhotoAndAVideoSharesThePhoto) {
  OpenCaptureMenu();
  const std::string photo = TakePhoto();
  // The video is the newer of the two, so this shows that the photo wins by kind and not by age.
  const std::string video = RecordVideo(1);
  ASSERT_FALSE(photo.empty());
  ASSERT_FALSE(video.empty());
  MainPageSends("idButton=shareMedia");
  EXPECT_EQ(Journal("share"), Texts{"image " + photo + " 1080x1920"});
}

TEST_F(CameraMenuCapture, ANewVisitOfTheCaptureMenuForgetsThePhotoAndSharesTheNewVideo) {
  OpenCaptureMenu();
  TakePhoto();
  // The second click on the menu button counts as a new visit. The photo is forgotten there, so
  // sharing falls through to the video.
  Click("myCameraMenuButtonDOWN");
  const std::string video = RecordVideo(1);
  MainPageSends("idButton=shareMedia");
  EXPECT_EQ(Journal("share"), Texts{"file " + video});
}

}  // namespace
}  // namespace orvella::testing
