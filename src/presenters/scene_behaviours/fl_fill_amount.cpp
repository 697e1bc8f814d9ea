/*
 * Derives an image's fill from the object's z angle: 45 degrees gives |0.125 - 0.5| = 0.375.
 */
#include "presenters/scene_behaviours/fl_fill_amount.h"

#include <cmath>

#include "platform/engine/scene_object.h"
#include "platform/ui/image_slot.h"

namespace orvella {

void FLFillAmount::Update() {
  auto* image = sceneObject().ComponentOf<ImageSlot>();
  if (!image) return;
  const float z = transform().eulerDegrees().z;
  image->SetFillAmount(std::abs(z / 360 - 0.5f));
}

}  // namespace orvella
