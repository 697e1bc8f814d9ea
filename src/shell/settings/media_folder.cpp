#include "shell/settings/media_folder.h"

#include "platform/engine/log.h"

namespace orvella {

bool IsMediaFolderInsideStorage(std::string_view folder) {
  if (folder.empty()) return true;
  if (folder.front() != '/') return false;
  folder.remove_prefix(1);
  if (folder.empty() || folder.front() == '/') return false;
  bool namesASubfolder = false;
  while (!folder.empty()) {
    const std::size_t slash = folder.find('/');
    const std::string_view segment = folder.substr(0, slash);
    if (segment == "..") return false;
    if (!segment.empty() && segment != ".") namesASubfolder = true;
    folder.remove_prefix(slash == std::string_view::npos ? folder.size() : slash + 1);
  }
  return namesASubfolder;
}

bool AcceptMediaFolder(const std::string& offered, const std::string& kept, Log& log) {
  if (IsMediaFolderInsideStorage(offered)) return true;
  log.Write("Settings document media folder \"" + offered +
            "\" refused: it is not a folder inside the private storage; keeping \"" + kept + "\"");
  return false;
}

}  // namespace orvella
