#pragma once
#include "app/backends.h"
#include "platform/ar/simulated_tracking.h"
#include "platform/engine/simulated_device.h"
#include "platform/media/simulated_audio.h"
#include "platform/media/simulated_capture.h"
#include "platform/media/simulated_recorder.h"
#include "platform/media/simulated_video.h"
#include "platform/push/simulated_push.h"
#include "platform/render/still_camera_feed.h"
#include "platform/web/simulated_page_host.h"

namespace orvella {

// The simulated phone a script plays: the device part of each backend the
// app runs on. The references point into a Backends bundle and stay good for
// as long as whoever took the bundle (the App) keeps it.
struct SimulatedBackends {
  SimulatedDevice& device;
  SimulatedTracking& tracking;
  SimulatedPageHost& pages;
  SimulatedVideo& video;
  SimulatedAudio& audio;
  StillCameraFeed& camera;
  SimulatedRecorder& recorder;
  SimulatedCapture& capture;  // its local time runs on the bundle's clock
  SimulatedPush& push;
};

// Fills `bundle` with a virtual clock and a fresh simulated backend of every
// kind, replacing what it held, and hands back references to them. The
// renderer draws nothing; a run that wants pictures puts a drawing one in.
SimulatedBackends FillSimulated(Backends& bundle);

}  // namespace orvella
