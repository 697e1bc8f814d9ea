#pragma once
#include <memory>

#include "platform/engine/mesh.h"

namespace orvella {

// The placement scene's own shapes, centred on their object's origin:
// a flat square facing up (the surface indicator, the move and turn
// indicators, the shadow), and a cube (the placement object).
std::shared_ptr<Mesh> FlatSquare(float side);
std::shared_ptr<Mesh> Cube(float side);

}  // namespace orvella
