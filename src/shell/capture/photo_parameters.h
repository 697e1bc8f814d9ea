#pragma once
#include "platform/media/screenshot_album.h"

namespace orvella {

// How the capture menus save a photo of the view: the whole screen as
// "Screenshot_TIME.jpg" in the album "Orvella".
inline ScreenshotRequest PhotoOfTheView() { return {"Screenshot", "Orvella", "jpg"}; }

}  // namespace orvella
