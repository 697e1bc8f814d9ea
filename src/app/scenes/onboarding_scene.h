#pragma once
#include "platform/engine/scene.h"

namespace orvella {

// The native onboarding pager's scene. Nothing in the app loads it by
// itself; a script reaches it with "start Onboarding".
inline constexpr const char* kOnboardingScene = "Onboarding";

void BuildOnboardingScene(Scene& scene);

}  // namespace orvella
