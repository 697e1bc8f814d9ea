#pragma once
#include "platform/engine/world.h"

namespace orvella {

// The app's three scenes, by the names the components load them with.
inline constexpr const char* kHomeScene = "Home";
inline constexpr const char* kMainScene = "Main";
inline constexpr const char* kGroundPlaneScene = "GroundPlane";

void RegisterScenes(World& world);

}  // namespace orvella
