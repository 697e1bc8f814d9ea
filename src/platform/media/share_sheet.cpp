/*
 * Passes each request to the world's CaptureBackend first and journals it second, so a call that
 * throws leaves no entry. PictureOrBlank stands apart and touches neither.
 */
#include "platform/media/share_sheet.h"

#include "platform/engine/private_storage.h"
#include "platform/engine/world.h"
#include "platform/media/capture_backend.h"

namespace orvella {

void ShareImage(World& world, const Picture& image, const std::string& name) {
  world.Require<CaptureBackend>().ShareImage(image);
  world.journal().Record(channel::kShare,
                         "image " + name + " " + std::to_string(image.width) + "x" + std::to_string(image.height));
}

void ShareFile(World& world, const std::string& path) {
  world.Require<CaptureBackend>().ShareFile(path);
  world.journal().Record(channel::kShare, "file " + path);
}

void AddToGallery(World& world, const std::string& path) {
  world.Require<CaptureBackend>().AddToGallery(path);
  world.journal().Record(channel::kGallery, path);
}

Picture PictureOrBlank(const std::string& path) {
  std::string bytes;
  if (!path.empty() && PrivateStorage::ReadFile(path, bytes)) {
    try {
      // A decoding error falls through to the blank picture below, just like an empty path or a
      // failed read, so callers need no error path.
      return DecodePicture(bytes);
    } catch (const PictureDecodeError&) {
    }
  }
  return Picture{2, 2, std::vector<std::uint8_t>(2 * 2 * 4, 0)};
}

}  // namespace orvella
