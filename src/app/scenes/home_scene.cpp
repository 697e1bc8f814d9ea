#include "app/scenes/home_scene.h"

namespace orvella {

// The scene the app starts in.
void BuildHomeScene(Scene& scene) { scene.CreateObject("HomeManager"); }

}  // namespace orvella
