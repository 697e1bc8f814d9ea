/*
 * Searches the parsed script for silent-download and returns its path, left unset when there is
 * none.
 */
#include "tools/sim/script_configuration.h"

namespace orvella {

ScriptConfiguration ConfigurationOf(const std::vector<ScriptCommand>& script) {
  ScriptConfiguration configuration;
  for (const ScriptCommand& command : script) {
    if (command.name != "silent-download") continue;
    const std::string where = "line " + std::to_string(command.line) + ": ";
    if (configuration.silentDownloadPath) throw ScriptError(where + "only one silent-download: " + command.source);
    // The path is later appended directly to the server's base URL, so it must bring its own
    // slash.
    if (!command.args[0].starts_with("/"))
      throw ScriptError(where + "silent-download takes a served path beginning with /: " + command.source);
    configuration.silentDownloadPath = command.args[0];
  }
  return configuration;
}

}  // namespace orvella
