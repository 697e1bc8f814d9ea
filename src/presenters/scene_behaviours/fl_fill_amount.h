#pragma once
#include "platform/engine/component.h"

namespace orvella {

// Fills the UI image on its object as its turn about z goes round: every
// frame the fill amount is |z / 360 - 0.5| for the world angle z in [0, 360),
// so half at 0 degrees, empty at 180 and a quarter at 90 and at 270.
class FLFillAmount : public Component {
 public:
  void Update() override;
};

}  // namespace orvella
