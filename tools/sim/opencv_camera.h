#pragma once
#include <memory>

#include "app/backends.h"
#include "app/config.h"

namespace orvella {

class App;
class OpenCvTracking;

// The real camera and tracker on OpenCV in place of the simulated ones, for
// a configuration whose tracking is "opencv": frames from its camera source
// when it names one (else from the simulated camera, which "camera FILE"
// fills), recognised by the content server at BASE_URL with the
// configuration's key, and followed frame to frame. The simulated tracking
// it replaces stays alive and idle, so references the runner holds to it
// stay good; scripted "recognize" and "track" lines then reach no engine.
class OpenCvCamera {
 public:
  // Swaps them into `bundle`, before the app takes it; with `loop` a video
  // file or picture folder starts again after its end. Throws
  // CameraOpenError when the camera source cannot be opened.
  OpenCvCamera(const AppConfig& config, Backends& bundle, bool loop = false);
  OpenCvCamera(const OpenCvCamera&) = delete;
  OpenCvCamera& operator=(const OpenCvCamera&) = delete;
  ~OpenCvCamera();

  // Follows the frames of the app that took the bundle.
  void Attach(App& app);

 private:
  std::unique_ptr<TrackingBackend> idleTracking_;
  std::unique_ptr<CameraFeed> idleCamera_;
  OpenCvTracking* tracking_ = nullptr;  // owned by the bundle
};

}  // namespace orvella
