#pragma once
#include <optional>
#include <string>
#include <vector>

#include "shell/settings/setting.h"

namespace orvella {

class Log;

// The home launcher's values taken from the settings document, waiting for
// its next frame to apply them.
struct HomeLauncherSettingCopies {
  std::string pathForMedia;                   // empty at start
  std::optional<std::string> pageControlURL;  // absent at start
};

// Takes the entries in order: each present `PathForMedia` and
// `PageControlURL` becomes the pending value, the last entry winning. True
// when any value was taken (the launcher's isXMLUpdated). A media folder
// outside the private storage is refused and logged.
bool TakeOverForHomeLauncher(const std::vector<Setting>& entries, HomeLauncherSettingCopies& copies, Log& log);

}  // namespace orvella
