/*
 * Fits the reference portrait screen into the real one with a single scale and maps UI coordinates
 * around the screen's centre.
 */
#include "platform/render/ui_layer.h"

#include <algorithm>

#include "platform/engine/scene_object.h"

namespace orvella {

UiLayerFrame UiLayerFrame::For(int width, int height) {
  // At 1080 by 2400 the ratios are 1 and 1.25, so the scale is 1 and the spare height is split
  // above and below.
  const float scale = std::min(static_cast<float>(width) / kReferenceWidth, static_cast<float>(height) / kReferenceHeight);
  return {width, height, scale};
}

Vec2 UiLayerFrame::ToPixels(Vec2 ui) const {
  return {static_cast<float>(width) * 0.5f + ui.x * scale, static_cast<float>(height) * 0.5f + ui.y * scale};
}

bool InUiLayer(const SceneObject& object) { return object.ComponentInParents<UiLayer>(true) != nullptr; }

}  // namespace orvella
