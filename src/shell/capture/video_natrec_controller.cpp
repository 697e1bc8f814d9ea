/*
 * Runs one screen recording at a time through a recorder, a camera input and, with sound, an audio
 * input. BeginRecording creates them on a common clock and swaps the notices and the menu button;
 * StopRecording disposes of them and restores the button and the logo. The file is completed
 * separately: the recorder calls OnReplay with its path, which publishes the path class-wide and
 * starts the delayed gallery save.
 */
#include "shell/capture/video_natrec_controller.h"

#include "platform/engine/device.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/media/audio_listener.h"
#include "platform/media/mp4_recorder.h"
#include "platform/media/recording_inputs.h"
#include "platform/media/share_sheet.h"
#include "platform/ui/animate.h"
#include "platform/ui/ui_camera.h"
#include "shell/camera_menu/menu_fixed_controller.h"

namespace orvella {

namespace {

constexpr Vec3 kProgressNoticeShown{-69, -296, 0};
constexpr double kProgressNoticeSlide = 0.2;
constexpr double kGalleryDelay = 2;

void Show(SceneObject* object, bool shown) {
  if (object) object->SetActiveFlag(shown);
}

}  // namespace

RecordingFormat VideoNATRECController::FormatFor(const Device& device, bool withSound) {
  RecordingFormat format;
  // Multiplies before dividing, since 2 / 3 alone is 0 in integers: a 1080 by 1920 screen gives
  // 720 by 1280.
  format.width = device.screenWidth() * 2 / 3;
  format.height = device.screenHeight() * 2 / 3;
  format.frameRate = kFrameRate;
  format.videoBitRate = kVideoBitRate;
  format.keyFrameInterval = kKeyFrameInterval;
  format.audioSampleRate = withSound ? AudioListener::kOutputSampleRate : 0;
  format.audioChannels = withSound ? AudioListener::kOutputChannels : 0;
  return format;
}

void VideoNATRECController::Start() { StartTask(FindMenu()); }

Task VideoNATRECController::FindMenu() {
  menuFixedController = sceneObject().scene().FindComponent<MenuFixedController>();
  co_await NextFrame{};
}

void VideoNATRECController::BeginRecording() {
  if (isRecording_) return;
  const RecordingClock clock(world());
  Show(MyLogoVideo, true);
  const bool withSound = recordAudio && mainListener;
  // The callback can run after StopRecording has dropped recorder_, and even after this component
  // has gone, so it tests a weak reference to alive_ before touching the component.
  recorder_ = &Mp4Recorder::Create(sceneObject().scene(), FormatFor(world().device(), withSound),
                                   [this, alive = std::weak_ptr<bool>(alive_)](const std::string& path) {
                                     if (alive.lock()) OnReplay(path);
                                   });
  cameraInput_ = &RecordingCameraInput::Attach(*recorder_, clock);
  audioInput_ = withSound ? &RecordingAudioInput::Attach(*recorder_, clock) : nullptr;
  isRecording_ = true;
  Show(myRECSavedNotification, false);
  Show(myRECProgressNotification, true);
  if (myRECProgressNotification) AnimatePosition(*myRECProgressNotification, kProgressNoticeShown, kProgressNoticeSlide);
  Show(myMainMenuButtonUP, false);
}

void VideoNATRECController::StopRecording() {
  // While isRecording_ is true, cameraInput_ and recorder_ are set, which is why only the audio
  // input is tested for null below.
  if (!isRecording_) return;
  // The order finishes the file: sound, picture, then the recorder.
  if (audioInput_) audioInput_->Dispose();
  cameraInput_->Dispose();
  recorder_->Dispose();
  audioInput_ = nullptr;
  cameraInput_ = nullptr;
  recorder_ = nullptr;
  Show(MyLogoVideo, false);
  Show(myMainMenuButtonUP, true);
  isRecording_ = false;
  if (camera3D) camera3D->SetInput(true);
}

void VideoNATRECController::OnReplay(const std::string& path) {
  Show(myRECProgressNotification, false);
  videoPath(world()) = path;
  // The coroutine takes its own copy of the path, since the caller's reference need not outlive
  // the wait.
  StartTask(SaveToGalleryLater(path));
}

// The finished file goes, even when a capture menu has forgotten it since.
Task VideoNATRECController::SaveToGalleryLater(std::string path) {
  co_await WaitSeconds{kGalleryDelay};
  AddToGallery(world(), path);
}

}  // namespace orvella
