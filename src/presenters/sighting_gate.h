#pragma once
#include "platform/ar/tracking_state.h"

namespace orvella {

// Which tracking reports of its image a presenter that asks about or
// downloads content at a sighting acts on. A sighting is spent once it has
// been asked about, answered No or seen its download fail: while the image
// stays in view its "found" starts nothing, or the question or the download
// would start over at once. A loss ends it; the presenter ends it too at a
// new result or a finished download. No pose after no pose (a template
// that tracks nothing yet) is no report at all.
class SightingGate {
 public:
  enum class Report { Found, Lost, Ignored };

  Report Read(TrackingState previous, TrackingState current);

  bool spent() const { return spent_; }
  void SetSpent(bool spent) { spent_ = spent; }

 private:
  bool spent_ = false;
};

}  // namespace orvella
