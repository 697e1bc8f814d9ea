#include "shell/settings/home_launcher_settings.h"

#include "shell/settings/media_folder.h"

namespace orvella {

bool TakeOverForHomeLauncher(const std::vector<Setting>& entries, HomeLauncherSettingCopies& copies, Log& log) {
  bool updated = false;
  for (const Setting& entry : entries) {
    // Taken even when equal: every value given counts as an update.
    if (entry.PathForMedia && AcceptMediaFolder(*entry.PathForMedia, copies.pathForMedia, log)) {
      copies.pathForMedia = *entry.PathForMedia;
      updated = true;
    }
    if (entry.PageControlURL) {
      copies.pageControlURL = entry.PageControlURL;
      updated = true;
    }
  }
  return updated;
}

}  // namespace orvella
