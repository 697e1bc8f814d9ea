#pragma once
#include <memory>

#include "platform/ui/picture.h"

namespace orvella {

// A material that UI images of a scene share: the texture they are drawn
// with. A change of texture shows on every image that uses it.
struct UiMaterial {
  std::shared_ptr<const Picture> mainTexture;
};

}  // namespace orvella
