#pragma once
#include <filesystem>
#include <optional>

#include "tools/desktop/desktop_window.h"
#include "tools/sim/scenario_runner.h"

namespace orvella {

// Plays the session's script in the window as the scenario runner plays it
// (camera, pages, network, keys, the server going down), each of its frames
// a frame of the window in the runner's virtual time. Its expectations are
// checked: returns the first that failed. A "restart" cannot run here (the
// window holds the app's renderer); "snapshot" files go to `snapshots`.
// Throws ScriptError for a command that cannot run.
std::optional<ExpectationFailure> PlayScript(DesktopWindow& window, DesktopSession& session,
                                             const std::filesystem::path& scriptFile,
                                             const std::filesystem::path& snapshots);

}  // namespace orvella
