#pragma once
#include "platform/ar/tracking_state.h"
#include "platform/engine/component.h"

namespace orvella {

class AudioSource;

// Plays the audio source on its object while the image is seen: when the
// image target (on this object or the nearest above it, as in a model under
// its template) reports "found" the sound starts or resumes, and on any
// other state it pauses where it is, so the next sighting goes on from
// there. The target is told of this listener when it starts and forgets it
// when it ends.
class AudioTrackingManager : public Component, public TrackingStateListener {
 public:
  void Start() override;
  void OnDestroyed() override;
  void OnTrackingStateChanged(TrackingState previous, TrackingState current) override;
};

}  // namespace orvella
