#pragma once
#include "platform/render/draw_list.h"

namespace orvella {

class CameraFeed;
class Font;
class Scene;

// The whole frame of a scene on a screen of `width` × `height` pixels: the
// camera image (grey without one), the printed targets and tracked content
// (world_drawing.h), the UI layer (ui_drawing.h) and the pages of shown web
// views over it (web_view_drawing.h). No scene: only the grey frame.
DrawList DrawScene(const Scene* scene, int width, int height, CameraFeed& feed, const Font& font);

}  // namespace orvella
