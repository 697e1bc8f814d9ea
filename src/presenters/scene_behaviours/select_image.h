#pragma once
#include "platform/engine/component.h"

namespace orvella {

// Forwards a click on its object's button to the scene's UI slideshow as a
// click on this slide. Nothing happens without a slideshow widget.
class SelectImage : public Component {
 public:
  void OnSelectImage();

  void Start() override;
  void OnDestroyed() override;
};

}  // namespace orvella
