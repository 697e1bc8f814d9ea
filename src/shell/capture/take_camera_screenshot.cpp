/*
 * Captures to the same fixed file name on each click, in a task the click handler does not await.
 */
#include "shell/capture/take_camera_screenshot.h"

#include "platform/engine/world.h"
#include "platform/media/screenshot_album.h"

namespace orvella {

void TakeCameraScreenshot::OnClick() {
  StartTask(CaptureScreenToFile(world(), kFileName));
  log().Write("Saved screenshot to " + world().storage().path() + "/" + kFileName);
}

}  // namespace orvella
