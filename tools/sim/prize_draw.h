#pragma once
#include <string>

#include "platform/engine/world.h"
#include "tools/sim/script.h"

namespace orvella {

// "draw R": the next prize draw of a pack gives the raw number R
// (0 <= R < 2^31 - 1; it wins when 1 <= R < 2^30), so a script can show a
// win or a loss; the draws after it come from the clock again. Returns why
// it could not, or the empty text.
std::string SetNextPrizeDraw(World& world, const ScriptCommand& command);

}  // namespace orvella
