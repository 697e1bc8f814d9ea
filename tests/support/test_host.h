#pragma once
#include <functional>
#include <memory>

#include "platform/ar/simulated_tracking.h"
#include "platform/engine/temp_folder.h"
#include "platform/engine/simulated_device.h"
#include "platform/engine/world.h"
#include "platform/media/frame_source.h"
#include "platform/media/simulated_audio.h"
#include "platform/media/simulated_capture.h"
#include "platform/media/simulated_recorder.h"
#include "platform/media/simulated_video.h"
#include "platform/push/simulated_push.h"
#include "platform/web/simulated_page_host.h"

namespace orvella::testing {

// How long, in wall-clock seconds, a test may wait for work that runs outside
// the virtual clock (a local server, the HTTP worker thread). Generous for
// sanitizer builds on two cores: a local round trip takes milliseconds there.
inline constexpr double kWaitLimitSeconds = 20;

// Runs `wait`, handing it kWaitLimitSeconds as its own time-out. Fails the
// test, naming `what`, when the wait reports a time-out or uses the whole
// limit: a lost wake-up that only a time-out ends must not pass unseen.
// Returns whether the wait ended in time.
bool WaitWithinLimit(const std::function<bool(double maxSeconds)>& wait, const char* what);

// An app world on a virtual clock with a fresh private storage folder, stepped
// in frames of a fixed length, and the simulated backends installed as its
// services.
class TestHost {
 public:
  explicit TestHost(double frameSeconds = 1.0 / 30);

  World& world() { return *world_; }
  // The simulated phone under world().device().
  SimulatedDevice& device() { return *device_; }
  // The simulated media stack behind the world's players.
  SimulatedVideo& video() { return *video_; }
  SimulatedAudio& audio() { return *audio_; }
  // Capture: the recorder, the gallery, share sheet and local time, and a
  // screen of plain frames at the device's size.
  SimulatedRecorder& recorder() { return *recorder_; }
  SimulatedCapture& capture() { return *capture_; }
  // The simulated push-notification service.
  SimulatedPush& push() { return *push_; }
  // The simulated page engine behind the world's web views.
  SimulatedPageHost& pages() { return *pages_; }
  // The simulated camera and recognition, for a TrackingEngine on world().
  SimulatedTracking& tracking() { return *tracking_; }
  const std::filesystem::path& storage() const { return folder_.path(); }
  double frameSeconds() const { return frameSeconds_; }

  // Loads, at once, a scene that `build` fills.
  void LoadScene(const std::function<void(Scene&)>& build);
  void Step(int frames = 1);
  // Steps frames until at least `seconds` of virtual time have passed.
  void Advance(double seconds);
  // Steps frames until the condition holds (for waits on real servers); fails
  // the test and returns false when kWaitLimitSeconds of wall-clock time run
  // out first.
  bool RunUntil(const std::function<bool()>& condition);
  // Steps frames until the condition holds and returns the virtual time of
  // that frame; fails the test and returns a negative time when `seconds` of
  // virtual time pass first.
  double TimeWhen(const std::function<bool()>& condition, double seconds);

  // A new world on the same storage folder, as after a restart of the app,
  // with new simulated backends.
  void Restart();

 private:
  TempFolder folder_;
  double frameSeconds_;
  std::unique_ptr<SimulatedVideo> video_;
  std::unique_ptr<SimulatedAudio> audio_;
  std::unique_ptr<SimulatedPageHost> pages_;
  std::unique_ptr<SimulatedTracking> tracking_;
  std::unique_ptr<SimulatedRecorder> recorder_;
  std::unique_ptr<SimulatedCapture> capture_;
  std::unique_ptr<PlainFrameSource> frames_;
  std::unique_ptr<SimulatedPush> push_;
  std::unique_ptr<World> world_;
  SimulatedDevice* device_ = nullptr;  // owned by world_
};

}  // namespace orvella::testing
