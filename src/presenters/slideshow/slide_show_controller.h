#pragma once
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/ui/picture.h"
#include "platform/ui/ui_material.h"

namespace orvella {

// Hands a set of pictures to the material of the scene's UI slideshow and
// starts the slideshow. One frame after it starts, each picture in turn
// becomes the material's main texture (the last one stays), then the
// scene's SlideshowWidget starts; a scene without one logs "No slideshow
// widget in the scene".
class SlideShowController : public Component {
 public:
  std::shared_ptr<UiMaterial> imageMaterial;
  std::vector<std::shared_ptr<const Picture>> slideImageCollection;

  void Start() override;

 private:
  Task StartSlides();
};

}  // namespace orvella
