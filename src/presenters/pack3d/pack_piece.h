#pragma once
#include "platform/ar/tracking_state.h"
#include "platform/ui/press_handler.h"

namespace orvella {

class ImageTarget;
class Transform;

// A piece of a pack's model that hears the tracking of the image the pack
// lies on (the image target above it) and the touches on its own object.
// A loss of the image is the piece's to handle; a detection changes nothing.
class PackPiece : public PressHandler, public TrackingStateListener {
 public:
  Transform* model = nullptr;  // its own transform

  void Start() override;
  void OnDestroyed() override;
  void OnTrackingStateChanged(TrackingState previous, TrackingState current) final;

 protected:
  virtual void OnImageLost() = 0;

 private:
  ImageTarget* imageTarget() const;
};

}  // namespace orvella
