#pragma once
#include <string>

#include "platform/engine/listener_list.h"
#include "platform/engine/task.h"
#include "platform/media/capture_backend.h"

namespace orvella {

class World;

// What a photo of the screen is saved as: the name before the time, the
// album folder under the private storage, and "jpg" (JPEG) or "png" (PNG).
struct ScreenshotRequest {
  std::string fileName;
  std::string album;
  std::string fileType;
};

// "NAME_hh-mm-ss_dd-MM-yy.EXT": the time on a 12-hour clock without the day
// half (3 pm and 3 am both read 03; noon and midnight read 12), the year in
// two digits; EXT is "png" for "png" and "jpg" for anything else.
std::string ScreenshotFileName(const std::string& fileName, const LocalTime& at, const std::string& fileType);

// The "saved" event of the album, heard with the saved file's path; one list
// for the whole app.
ListenerList<const std::string&>& ScreenshotSavedListeners(World& world);

// Saves the whole screen as a photo: at the end of the frame it is started
// in (the frame is drawn then), takes the world's FrameSource picture,
// encodes it, writes it under the private storage in the album's folder
// (made when missing) with ScreenshotFileName at the phone's local time,
// hands it to the gallery ("gallery" journal) and raises "saved". A photo
// that cannot be written is logged, "Screenshot not saved: WHY", and raises
// nothing. An album name that would leave the private storage folder is
// refused the same way.
Task SaveScreenshot(World& world, ScreenshotRequest request);

// The engine's plain capture: at the end of the frame, the screen as a PNG
// file `fileName` in the private storage folder, nothing else. Failures are
// logged, "Screen capture not saved: WHY".
Task CaptureScreenToFile(World& world, std::string fileName);

}  // namespace orvella
