#pragma once
#include <memory>
#include <string>

#include "platform/ar/tracking_backend.h"
#include "platform/net/secret.h"

namespace orvella {

class CameraFeed;
class HttpClient;
class World;

// The tracking backend of a real camera, on OpenCV. Its frames are those of
// a camera feed (the drawn frame's background too). While recognition runs
// and the target finder searches, a frame goes to the content server's
// recognition at most every 0.5 s (RecognitionQueries); a recognised image
// becomes the engine's search result, and from the corners the server found
// it in, the image is followed frame to frame (PlanarTracker) with its
// reference picture fetched to find it again when it is lost. Each new frame
// it reports the followed image's state (detected, tracked, no pose) and
// pose, from the corners, the camera's intrinsics and the printed width
// (intrinsics under which the scene's main camera, on the device's screen,
// lines up with the frame as the drawn frame shows it).
// One image is followed at a time: the newest result. A failed query is an
// update error, told once until a query succeeds again. Main thread only;
// journals only through the HTTP client. No torch; focus requests are kept.
class OpenCvTracking final : public TrackingBackend {
 public:
  struct Settings {
    std::string queryUrl;  // BASE_URL + "/reco/query"
    Secret key;            // empty: recognition runs, but no frame is sent
  };

  OpenCvTracking(Settings settings, CameraFeed& frames);
  ~OpenCvTracking() override;
  OpenCvTracking(const OpenCvTracking&) = delete;
  OpenCvTracking& operator=(const OpenCvTracking&) = delete;

  // Follows the world's frames from now on, sending through `http`; both
  // outlive this backend's last frame.
  void Attach(World& world, HttpClient& http);

  void Connect(TrackingEvents* events) override;
  void StartRecognition() override;
  void StopRecognition() override;
  void SetSearching(bool searching) override;
  bool hasTorch() const override { return false; }
  void SetTorch(bool) override {}
  void SetFocusMode(FocusMode) override {}

 private:
  struct State;
  std::shared_ptr<State> state_;  // the frame hook holds it weakly
};

}  // namespace orvella
