/*
 * Sets an object's scale from a slider, counted from the scale kept in Start, so frames do not add
 * up: 0.5 adds 2500 per axis.
 */
#include "presenters/scene_behaviours/simple_scale.h"

#include "platform/engine/transform.h"
#include "platform/ui/slider.h"

namespace orvella {

namespace {

constexpr float kFullZoom = 5000;

}  // namespace

void SimpleScale::Start() {
  if (transform) originalScale = transform->localScale();
}

void SimpleScale::Update() {
  if (!zoomSlider || !transform) return;
  const float v = kFullZoom * zoomSlider->value();
  if (v > 0 && v <= kFullZoom) transform->SetLocalScale(originalScale + Vec3{v, v, v});
}

}  // namespace orvella
