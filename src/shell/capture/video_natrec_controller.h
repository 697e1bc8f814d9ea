#pragma once
#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/world.h"
#include "platform/media/recorder_backend.h"

namespace orvella {

class AudioListener;
class Device;
class MenuFixedController;
class Mp4Recorder;
class RecordingAudioInput;
class RecordingCameraInput;
class SceneObject;
class UiCamera;

// Records the augmented view (the whole drawn screen) as an MP4 video, one
// recording at a time, with the scene's sound when asked. Its file is saved
// to the phone's gallery 2 seconds after it is complete.
class VideoNATRECController : public Component {
 public:
  // Class-wide: the last finished recording, kept until a capture menu opens.
  struct Shared {
    std::string videoPath;
  };
  static std::string& videoPath(World& world) { return world.ClassState<Shared>().videoPath; }

  static constexpr int kFrameRate = 30;
  static constexpr int kVideoBitRate = 5909760;
  static constexpr double kKeyFrameInterval = 3;
  // Two thirds of the screen (each side truncated), 30 frames a second, and
  // the engine's output sound when `withSound`.
  static RecordingFormat FormatFor(const Device& device, bool withSound);

  // Scene. Without a listener the recording has no sound track.
  bool recordAudio = true;
  AudioListener* mainListener = nullptr;
  UiCamera* camera3D = nullptr;  // input switched back on when a recording stops
  SceneObject* MyLogoVideo = nullptr;
  SceneObject* myRECProgressNotification = nullptr;
  SceneObject* myRECSavedNotification = nullptr;
  SceneObject* myMainMenuButtonUP = nullptr;
  MenuFixedController* menuFixedController = nullptr;  // found when the controller starts

  void Start() override;

  // Starts a recording unless one is running.
  void BeginRecording();
  // Ends the running recording, if any: its file is finished in the background.
  void StopRecording();
  // The recorder's completion: the file at `path` is complete.
  void OnReplay(const std::string& path);

  bool isRecording() const { return isRecording_; }

 private:
  Task FindMenu();
  Task SaveToGalleryLater(std::string path);

  bool isRecording_ = false;
  Mp4Recorder* recorder_ = nullptr;
  RecordingCameraInput* cameraInput_ = nullptr;
  RecordingAudioInput* audioInput_ = nullptr;
  // Completions of recordings still finishing check it: none arrives once
  // the controller has gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvella
