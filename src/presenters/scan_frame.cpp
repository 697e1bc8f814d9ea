/*
 * Flattens the tween by giving it the same alpha at both ends.
 */
#include "presenters/scan_frame.h"

namespace orvella {

void KeepScanFrameFaint(AlphaTween* pulse) {
  if (!pulse) return;
  pulse->SetRepeat(TweenRepeat::Once);
  pulse->SetFrom(0.1f);
  pulse->SetTo(0.1f);
}

}  // namespace orvella
