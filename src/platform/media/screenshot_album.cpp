/*
 * Saves the drawn screen as image files in the private storage, in coroutines that first wait for
 * the end of the frame. SaveScreenshot builds a timed name, checks it, writes the picture, then
 * tells the gallery and the listeners; CaptureScreenToFile ends with the write. Both write through
 * WriteFrame and turn its exceptions into log lines.
 */
#include "platform/media/screenshot_album.h"

#include <cstdio>
#include <filesystem>

#include "platform/engine/private_storage.h"
#include "platform/engine/world.h"
#include "platform/media/frame_source.h"
#include "platform/media/picture_encoding.h"
#include "platform/media/share_sheet.h"

namespace orvella {

namespace {

struct SavedEvent {
  ListenerList<const std::string&> listeners;
};

// One folder or file name: the names come from the scene, and a photo must
// land where the app keeps its files.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// Writes the frame drawn last into `file`; throws with the reason.
void WriteFrame(World& world, const std::filesystem::path& file, PictureFormat format) {
  Picture frame;
  world.Require<FrameSource>().ReadFrame(frame);
  PrivateStorage::WriteFileAtomically(file, EncodePicture(frame, format));
}

}  // namespace

std::string ScreenshotFileName(const std::string& fileName, const LocalTime& at, const std::string& fileType) {
  // Hours 0 and 12 read 12 and 15 reads 3, so 15:04:05 begins the stamp with "_03-04-05".
  const int hour12 = at.hour % 12 == 0 ? 12 : at.hour % 12;
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "_%02d-%02d-%02d_%02d-%02d-%02d", hour12, at.minute, at.second, at.day,
                at.month, at.year % 100);
  return fileName + stamp + (fileType == "png" ? ".png" : ".jpg");
}

ListenerList<const std::string&>& ScreenshotSavedListeners(World& world) {
  return world.ClassState<SavedEvent>().listeners;
}

// The request is taken by value because the coroutine resumes after its caller has moved on; world
// is only a reference and must outlive the task.
Task SaveScreenshot(World& world, ScreenshotRequest request) {
  co_await EndOfFrame{};
  const std::string name =
      ScreenshotFileName(request.fileName, world.Require<CaptureBackend>().Now(), request.fileType);
  // The finished name is tested, since request.fileName may bring in a slash.
  if (!IsPlainName(request.album) || !IsPlainName(name)) {
    world.log().Write("Screenshot not saved: \"" + request.album + "/" + name + "\" is no file of the album");
    co_return;
  }
  const std::filesystem::path folder = world.storage().root() / request.album;
  const std::filesystem::path file = folder / name;
  try {
    std::filesystem::create_directories(folder);
    // The same exact test as in ScreenshotFileName, so extension and encoding agree: "PNG" in
    // capitals gives a JPEG named .jpg.
    WriteFrame(world, file, request.fileType == "png" ? PictureFormat::Png : PictureFormat::Jpeg);
  } catch (const std::exception& e) {
    world.log().Write(std::string("Screenshot not saved: ") + e.what());
    co_return;
  }
  // Outside the try: the file is already written, so an exception from the gallery or a listener
  // is not logged as a failed save.
  AddToGallery(world, file.string());
  ScreenshotSavedListeners(world).Notify(file.string());
}

Task CaptureScreenToFile(World& world, std::string fileName) {
  co_await EndOfFrame{};
  if (!IsPlainName(fileName)) {
    world.log().Write("Screen capture not saved: \"" + fileName + "\" is no file name");
    co_return;
  }
  try {
    WriteFrame(world, world.storage().root() / fileName, PictureFormat::Png);
  } catch (const std::exception& e) {
    world.log().Write(std::string("Screen capture not saved: ") + e.what());
  }
}

}  // namespace orvella
