/*
 * Decides whether an offered media folder may be taken and clears the folder away at the end.
 */
#include "shell/settings/media_folder.h"

#include "platform/engine/log.h"
#include "platform/net/bundle_cache.h"
#include "recognition/content_address.h"
#include "recognition/content_cache.h"

namespace orvella {

// Nothing is stored here: `kept` serves the log text, and the caller copies `offered` when the
// answer is true.
bool AcceptMediaFolder(const std::string& offered, const std::string& kept, Log& log) {
  if (IsMediaFolderInsideStorage(offered)) return true;
  log.Write("Settings document media folder \"" + offered +
            "\" refused: it is not a folder inside the private storage; keeping \"" + kept + "\"");
  return false;
}

void DeleteMediaFolder(World& world, const std::string& pathForMedia) {
  if (pathForMedia.empty())
    BundleCache::Of(world).Clear();
  else
    DeleteDownloadedContent(world, pathForMedia);
}

}  // namespace orvella
