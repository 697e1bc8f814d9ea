/*
 * Assembles a frame's draw list from the camera image, the world, the UI layer and web pages.
 */
#include "platform/render/scene_drawing.h"

#include "platform/render/camera_feed.h"
#include "platform/render/camera_image_drawing.h"
#include "platform/render/frame_looks.h"
#include "platform/render/ui_drawing.h"
#include "platform/render/web_view_drawing.h"
#include "platform/render/world_drawing.h"

namespace orvella {

DrawList DrawScene(const Scene* scene, int width, int height, CameraFeed& feed, const Font& font) {
  DrawList list;
  list.width = width;
  list.height = height;
  list.clear = frame_looks::kNoCameraImage;
  // Returns before the feed is asked for an image.
  if (!scene) return list;
  DrawCameraImage(feed.Image(), width, height, list.cameraImage);
  DrawWorld(*scene, feed, list);
  // Both UI passes share this layout and list; web views come second to lie over the UI.
  const UiLayerFrame ui = UiLayerFrame::For(width, height);
  DrawUiLayer(*scene, ui, font, list.ui);
  DrawWebViews(*scene, ui, font, list.ui);
  return list;
}

}  // namespace orvella
