#pragma once
#include <memory>

#include "platform/ar/tracking_backend.h"
#include "platform/engine/clock.h"
#include "platform/engine/device_backend.h"
#include "platform/media/audio_backend.h"
#include "platform/media/capture_backend.h"
#include "platform/media/recorder_backend.h"
#include "platform/media/video_backend.h"
#include "platform/push/push_backend.h"
#include "platform/render/camera_feed.h"
#include "platform/render/frame_renderer.h"
#include "platform/web/page_host.h"

namespace orvella {

// What the app runs on: one backend per platform kind. The programs pick
// them (the runner and the tests the simulated ones, the desktop program the
// real ones); nothing below the app knows which it got.
struct Backends {
  std::unique_ptr<Clock> clock;
  std::unique_ptr<DeviceBackend> device;
  std::unique_ptr<TrackingBackend> tracking;
  std::unique_ptr<PageHost> pages;
  std::unique_ptr<VideoBackend> video;
  std::unique_ptr<AudioBackend> audio;
  // The drawn frame: a renderer (one that draws nothing where no picture is
  // wanted) and the camera picture it shows behind the scene.
  std::unique_ptr<FrameRenderer> renderer;
  std::unique_ptr<CameraFeed> camera;
  // Capture and share: the MP4 recorder, and the gallery, share sheet and
  // local time of the phone.
  std::unique_ptr<RecorderBackend> recorder;
  std::unique_ptr<CaptureBackend> capture;
  // The push-notification service.
  std::unique_ptr<PushBackend> push;
};

}  // namespace orvella
