/*
 * Pairs four scene names with the functions that build them and hands the pairs to the world,
 * calling none of the builders directly.
 */
#include "app/scenes.h"

#include "app/scenes/ground_plane_scene.h"
#include "app/scenes/home_scene.h"
#include "app/scenes/main_scene.h"
#include "app/scenes/onboarding_scene.h"

namespace orvella {

void RegisterScenes(World& world) {
  world.RegisterScene(kHomeScene, BuildHomeScene);
  world.RegisterScene(kMainScene, BuildMainScene);
  world.RegisterScene(kGroundPlaneScene, BuildGroundPlaneScene);
  world.RegisterScene(kOnboardingScene, BuildOnboardingScene);
}

}  // namespace orvella
