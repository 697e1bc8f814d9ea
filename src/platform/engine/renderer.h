#pragma once
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/material.h"
#include "platform/engine/mesh.h"

namespace orvella {

// Draws `mesh` with `material` while enabled on an active object. The mesh
// may be shared with other renderers and colliders; the material is this
// renderer's own, so fading one copy leaves the others as they were.
class Renderer : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
  Material material;
};

}  // namespace orvella
