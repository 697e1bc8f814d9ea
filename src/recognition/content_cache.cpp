/*
 * Empties what recognition has downloaded: the media folder, the engine's bundle cache and, for
 * the full reset, the remembered last video. Trouble with the folder is logged and does not stop
 * the later steps.
 */
#include "recognition/content_cache.h"

#include <optional>

#include "platform/engine/world.h"
#include "platform/net/bundle_cache.h"
#include "recognition/content_address.h"

namespace orvella {
namespace {

constexpr const char* kPreviousVideo = "PREVIOUSVIDEO2D";

}  // namespace

void DeleteDownloadedContent(World& world, std::string_view pathForMedia) {
  const std::optional<std::filesystem::path> folder = MediaFolder(world.storage().root(), pathForMedia);
  if (!folder) {
    world.log().Write("Media folder not inside the storage folder, not deleted: \"" + std::string(pathForMedia) + "\"");
  } else {
    std::error_code error;
    // The link itself is examined, so even a link whose target is gone counts as present and is
    // deleted.
    if (std::filesystem::exists(std::filesystem::symlink_status(*folder, error))) {
      // A link in its place goes, never what it points to.
      std::filesystem::remove_all(*folder, error);
      world.log().Write(error ? "Cannot delete " + folder->string() + ": " + error.message() : "FOLDER CANCELLATO");
    } else {
      world.log().Write("FOLDER INESISTENTE");
    }
  }
  // Runs on every branch above, including when the folder was refused or could not be deleted.
  BundleCache::Of(world).Clear();
}

void EmptyContentCache(World& world, std::string_view pathForMedia) {
  DeleteDownloadedContent(world, pathForMedia);
  world.prefs().Write(kPreviousVideo, "");
}

}  // namespace orvella
