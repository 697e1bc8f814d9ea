/*
 * Chooses what to hand to the share sheet, the photo winning when both paths are held.
 */
#include "shell/capture/share_media.h"

#include "platform/media/share_sheet.h"
#include "platform/net/trimmed_address.h"

namespace orvella {

void ShareHeldMedia(World& world, const std::string& photoPath, const std::string& videoPath, PhotoSharing photo) {
  // Trimming serves only this emptiness test; the path is shared as stored.
  if (!TrimmedAddress(photoPath).empty()) {
    if (photo == PhotoSharing::AsImage)
      ShareImage(world, PictureOrBlank(photoPath), photoPath);
    else
      ShareFile(world, photoPath);
  } else if (!TrimmedAddress(videoPath).empty()) {
    ShareFile(world, videoPath);
  }
}

}  // namespace orvella
