#pragma once
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/ui_layer.h"

namespace orvella {

class Font;
class Scene;

// Turns the UI layer of a scene into screen batches, in drawing order:
// through the hierarchy depth first (a parent before its children, children
// and roots in the order they were made), and on one object its image or
// button plate, then its surface, then its label. Only active objects and
// enabled widgets are drawn:
// - an image slot with a sprite shows the sprite's rectangle (x, y from the
//   picture's top-left corner) at its pixel size, its pivot on the object's
//   position, filled as the slot says, in the slot's colour;
// - a button without such an image is a plate (frame_looks.h), as wide as
//   its label needs;
// - a label shows its text in its colour with `font`, centred on the object;
// - a surface below a UiLayer is a rectangle showing its video frame.
void DrawUiLayer(const Scene& scene, const UiLayerFrame& frame, const Font& font, std::vector<ScreenBatch>& out);

}  // namespace orvella
