#pragma once
#include <vector>

#include "platform/render/draw_list.h"

namespace orvella {

// For each batch, whether its bounding box is clear of every earlier
// batch's: such a batch may be drawn before all the earlier ones and the
// frame looks the same, whatever they are. Boxes that only touch count as
// overlapping; a batch of no vertices is never clear.
std::vector<bool> ClearOfEarlierBatches(const std::vector<ScreenBatch>& batches);

}  // namespace orvella
