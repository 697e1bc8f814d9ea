#pragma once
#include <string>

#include "platform/engine/component.h"

namespace orvella {

// The fixed menu over the camera view. For now it holds the current target
// that the recognition controller gives it.
class MenuFixedController : public Component {
 public:
  std::string TargetName;
  std::string UniqueTargetId;
};

}  // namespace orvella
