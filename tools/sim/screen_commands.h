#pragma once
#include <string>

#include "app/app.h"
#include "tools/sim/scenario_runner.h"

namespace orvella {

class CameraFile;

// The runner's commands about the drawn frame:
// - "screen W H" sets the phone's screen to W × H pixels (1 to 8192 each),
//   before "start";
// - "camera FILE" makes the camera show the picture or video FILE (relative
//   to the script's folder) from the next frame on (camera_file.h);
// - "snapshot FILE" writes the current frame as a PNG file FILE, a relative
//   path below the environment's snapshot folder (folders made as needed),
//   and tells the environment; it needs a renderer that draws.
bool IsScreenCommand(const std::string& name);
// Returns why the command could not run, or the empty text.
std::string RunScreenCommand(App& app, const SimulatedBackends& simulated, CameraFile& camera,
                             const ScenarioEnvironment& environment, const ScriptCommand& command, bool started);

}  // namespace orvella
