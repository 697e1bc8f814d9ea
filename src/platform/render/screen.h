#pragma once
#include <cstdint>
#include <memory>

#include "platform/ui/picture.h"

namespace orvella {

class CameraFeed;
class Font;
class FrameRenderer;
class World;

// The world's drawn frame: once a frame, after LateUpdate and before the
// end-of-frame waits (so a capture at the end of a frame sees it), the
// current scene is drawn at the device's screen size with the renderer,
// over the camera feed's picture; or, where nobody watches the screen (a
// headless run), only when a frame is read. A renderer that draws nothing
// is only told the size. The world's service; made and hooked in by whoever builds the
// world (the app). A frame that fails to draw is logged, "drawing failed:
// WHY", once until a frame draws again; the app goes on.
class Screen {
 public:
  // Loads the labels' font when the renderer draws: throws RenderError when
  // it cannot.
  Screen(World& world, FrameRenderer& renderer, CameraFeed& feed);
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;
  ~Screen();

  // Installs this screen as the world's service and draws at every frame.
  void Attach();
  // Draws only when a frame is read, not at every frame.
  void DrawOnlyWhenRead() { everyFrame_ = false; }

  bool draws() const;
  // Draws the current state now.
  void Draw();
  // The current frame (drawing it first when this world frame has none
  // yet), rows from the top, RGBA, at the screen size. `into` keeps its
  // buffer between calls.
  void ReadFrame(Picture& into);

 private:
  World& world_;
  FrameRenderer& renderer_;
  CameraFeed& feed_;
  std::shared_ptr<const Font> font_;
  bool everyFrame_ = true;
  std::int64_t drawnInFrame_ = -1;  // the world frame count at the last frame drawn
  bool failing_ = false;
};

}  // namespace orvella
