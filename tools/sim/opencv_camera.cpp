/*
 * Replaces a bundle's tracking, and its camera when the configuration names one, keeping the old
 * ones alive here. Attach then ties the new tracker to the app's world and HTTP client.
 */
#include "tools/sim/opencv_camera.h"

#include "app/app.h"
#include "platform/ar/opencv/opencv_camera_feed.h"
#include "platform/ar/opencv/opencv_tracking.h"

namespace orvella {

OpenCvCamera::OpenCvCamera(const AppConfig& config, Backends& bundle, bool loop) {
  if (!config.camera.empty()) {
    // The feed's clock is the bundle's: the app's virtual clock in a run.
    const Clock* clock = bundle.clock.get();
    auto feed = std::make_unique<OpenCvCameraFeed>(config.camera, [clock] { return clock->Now(); }, 30, loop);
    idleCamera_ = std::exchange(bundle.camera, std::move(feed));
  }
  // Built after the camera swap, because it is given the camera the bundle holds at this moment;
  // earlier it would get the replaced one.
  auto tracking = std::make_unique<OpenCvTracking>(
      OpenCvTracking::Settings{config.baseUrl + "/reco/query", config.recognitionKey.value_or(Secret())},
      *bundle.camera);
  tracking_ = tracking.get();
  idleTracking_ = std::exchange(bundle.tracking, std::move(tracking));
}

OpenCvCamera::~OpenCvCamera() = default;

void OpenCvCamera::Attach(App& app) { tracking_->Attach(app.world(), app.http()); }

}  // namespace orvella
