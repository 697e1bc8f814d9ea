#pragma once
#include <optional>
#include <string>
#include <vector>

#include "tools/sim/script.h"

namespace orvella {

// What a script asks of the configuration the runner writes, read before the
// app is built: "silent-download PATH" names the served file PATH (beginning
// with "/") as the silent download's archive.
struct ScriptConfiguration {
  std::optional<std::string> silentDownloadPath;
};

// Throws ScriptError for a path without its leading "/" and for a second
// "silent-download".
ScriptConfiguration ConfigurationOf(const std::vector<ScriptCommand>& script);

}  // namespace orvella
