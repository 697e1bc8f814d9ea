#pragma once
#include <string>

#include "app/app.h"
#include "platform/web/simulated_page_host.h"
#include "tools/sim/script.h"

namespace orvella {

// The page events of a script, played by the simulated page engine for the
// web view shown on top: "page QUERY",
// "page-error CODE MESSAGE" and "page-close". Returns why it could not, or
// the empty text.
std::string DeliverPageEvent(SimulatedPageHost& pages, const ScriptCommand& command);

// "answer yes|no": a click on the visible button labelled "YES" or "NO".
std::string AnswerMessageBox(App& app, const ScriptCommand& command);

}  // namespace orvella
