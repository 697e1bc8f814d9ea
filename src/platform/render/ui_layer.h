#pragma once
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace orvella {

class SceneObject;

// The UI layer's units. UI objects are placed by their world position, read
// as UI-layer coordinates: origin at the centre of the screen, x right, y
// up, one unit one pixel of a reference portrait screen of 1080 × 1920. The
// layer is scaled evenly to fit the screen (by the smaller of width / 1080
// and height / 1920) and stays centred, so a scene looks the same on every
// screen size, only larger or smaller. Z is ignored; rotation about z turns
// a widget, scale sizes it.
struct UiLayerFrame {
  static constexpr float kReferenceWidth = 1080;
  static constexpr float kReferenceHeight = 1920;

  int width = 0, height = 0;  // the screen, in pixels
  float scale = 1;            // pixels per UI unit

  static UiLayerFrame For(int width, int height);
  // From UI-layer coordinates to pixels from the bottom-left corner.
  Vec2 ToPixels(Vec2 ui) const;
};

// Marks an object whose subtree lies in the UI layer: video surfaces below
// it are drawn flat on the screen, in UI units, instead of on a tracked
// image. Widgets (labels, images, buttons) are in the UI layer wherever they
// are.
class UiLayer : public Component {};

bool InUiLayer(const SceneObject& object);

}  // namespace orvella
