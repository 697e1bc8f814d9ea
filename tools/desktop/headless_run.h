#pragma once
#include <functional>
#include <string>

#include "tools/desktop/desktop_options.h"
#include "tools/desktop/desktop_session.h"

namespace orvella {

// `orvella --headless`: the app without a display, drawn every frame with GL
// on Mesa's software rasteriser, its pages on the simulated page engine (they
// load from the server but no page engine draws them), sound through SDL's
// audio (its dummy driver where there is no device). Runs options.frames
// frames of 1/30 s on a virtual clock and writes every options.snapshotEvery-th
// frame to OUT_DIR as frame-NNNNNN.png; `note` hears one line per file
// written and, with options.memory, the resident memory at the start and the
// end. Stops early when the app quits. Throws std::runtime_error (or a
// RenderError) when it cannot start or write.
void RunHeadless(DesktopSession& session, const DesktopOptions& options, const std::function<void(const std::string&)>& note);

}  // namespace orvella
