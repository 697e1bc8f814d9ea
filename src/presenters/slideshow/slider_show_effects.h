#pragma once
#include "platform/ui/slide_cycle.h"

namespace orvella {

// The slideshow presenter's transition masks, with the fill origins a step
// forward gives the slide leaving and the slide coming (backward: the other
// way round):
//   Horizontal  left, right           Radial180  bottom, left
//   Vertical    bottom, top           Radial360  bottom, right
//   Radial90    bottom-left, top-left Random     one of the five, drawn per step
using SliderShowEffects = SlideMask;

}  // namespace orvella
