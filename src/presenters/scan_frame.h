#pragma once
#include "platform/ui/drawable_tween.h"

namespace orvella {

// The camera view's scanning frame pulses until a presenter first detects
// its image and stays faint from then on: its alpha tween (which the scene
// may leave out) holds 0.1 and plays once.
void KeepScanFrameFaint(AlphaTween* pulse);

}  // namespace orvella
