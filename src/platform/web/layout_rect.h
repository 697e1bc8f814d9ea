#pragma once
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace orvella {

// A layout rectangle of the scene that a web view can follow. Only the offset
// of its upper-right corner (in layout units) matters to a web view: pages
// shrink or grow the area by moving that corner.
class LayoutRect : public Component {
 public:
  Vec2 offsetMin{0, 0};
  Vec2 offsetMax{0, 0};
};

}  // namespace orvella
