#pragma once
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace orvella {

class Scene;

// A point on a detected surface that the tracking holds in place, carried
// by the object it moves. It is tracked from the moment content is put at
// it (PlaceAt, which moves its object there) until the app lets it go
// (UnConfigure); its object stays either way. Journal "ar":
// "anchor PATH at (X, Y, Z)" and "anchor PATH removed". Main thread.
class Anchor : public Component {
 public:
  void PlaceAt(Vec3 position, Quat rotation);
  void UnConfigure();
  bool configured() const { return configured_; }

  // Whether the tracked objects of the scene include an anchor: one that is
  // configured, on an active object.
  static bool AnyTracked(const Scene& scene);

 private:
  bool configured_ = false;
};

}  // namespace orvella
