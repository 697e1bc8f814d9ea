#pragma once
#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/listener_list.h"
#include "platform/engine/math.h"

namespace orvella {

class SceneObject;

// A point found on a detected surface and the surface's orientation there.
struct HitTestResult {
  Vec3 position;
  Quat rotation;
};

enum class HitTestMode { Interactive, Automatic };

// Finds the surfaces the phone detects, through the scene's DeviceTracking
// and main camera. At the start of every frame (the Events phase, before the
// scene's updates) an enabled plane finder on an active object that has
// started sends a ray from the main camera:
// - in automatic mode, through the middle of the screen: where it meets a
//   surface, the indicator moves there and the automatic listeners hear the
//   hit;
// - through the point of the frame's tap (screen_taps.h), when the scene's
//   UI camera lets touches through (no page covers the view): the
//   interactive listeners hear the hit, or none where no surface lies under
//   the tap.
// Main thread. It journals nothing itself (the indicator's switches do).
class PlaneFinder : public Component {
 public:
  HitTestMode hitTestMode = HitTestMode::Automatic;
  SceneObject* planeIndicator = nullptr;  // the surface indicator (reticle)

  ListenerList<const HitTestResult&>& automaticHits() { return automaticHits_; }
  ListenerList<const HitTestResult*>& interactiveHits() { return interactiveHits_; }

  // Switches every renderer and collider under the indicator on or off
  // (SetRenderersInTree), when that changes what the last call did.
  void SetIndicatorShown(bool shown);

  void OnCreated() override;

 private:
  friend struct PlaneFinders;
  void FindSurfaces();

  ListenerList<const HitTestResult&> automaticHits_;
  ListenerList<const HitTestResult*> interactiveHits_;
  std::optional<bool> indicatorShown_;
};

}  // namespace orvella
