#pragma once
#include <vector>

#include "platform/engine/math.h"
#include "platform/ui/image_slot.h"

namespace orvella {

// The part of an image that a fill uncovers, as triangles (three corners
// each) in the image's unit square, 0..1 from its bottom-left corner.
// Horizontal and vertical fills uncover a strip from the origin's side;
// radial fills sweep `amount` of their turn (a quarter, a half, a whole one)
// about their corner, edge middle or centre, starting at the origin's side
// and going clockwise or not. An amount of 0 uncovers nothing, 1 the whole
// square; an origin out of range counts as 0.
std::vector<Vec2> FilledArea(FillMethod method, int origin, bool clockwise, float amount);

// The whole square, for an image that is not filled.
std::vector<Vec2> WholeArea();

}  // namespace orvella
