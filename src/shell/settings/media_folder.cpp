#include "shell/settings/media_folder.h"

#include "platform/engine/log.h"
#include "recognition/content_address.h"

namespace orvella {

bool AcceptMediaFolder(const std::string& offered, const std::string& kept, Log& log) {
  if (IsMediaFolderInsideStorage(offered)) return true;
  log.Write("Settings document media folder \"" + offered +
            "\" refused: it is not a folder inside the private storage; keeping \"" + kept + "\"");
  return false;
}

}  // namespace orvella
