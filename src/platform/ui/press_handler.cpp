/*
 * Reads the pointer's position through a temporary PointerInput, which shares the world's pointer
 * state.
 */
#include "platform/ui/press_handler.h"

#include "platform/engine/world.h"
#include "platform/ui/pointer_input.h"

namespace orvella {

Vec2 PressHandler::pointerPosition() const { return PointerInput(world()).position(); }

}  // namespace orvella
