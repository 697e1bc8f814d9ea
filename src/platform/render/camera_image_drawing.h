#pragma once
#include <vector>

#include "platform/render/draw_list.h"

namespace orvella {

// The camera picture filling a frame of `width` × `height` pixels as a phone
// shows its camera: kept in shape, centred, and cropped on the sides that
// stick out. No picture (or an empty one) adds nothing.
void DrawCameraImage(const std::shared_ptr<const Picture>& picture, int width, int height,
                     std::vector<ScreenBatch>& out);

}  // namespace orvella
