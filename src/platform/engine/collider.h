#pragma once
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/mesh.h"

namespace orvella {

// The shape touches and physics meet: `mesh` in the object's local space.
// A trigger reports contacts but does not push bodies apart.
class Collider : public Component {
 public:
  std::shared_ptr<const Mesh> mesh;
  bool isTrigger = false;
};

}  // namespace orvella
