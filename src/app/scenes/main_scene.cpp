#include "app/scenes/main_scene.h"

namespace orvella {

// The camera scene.
void BuildMainScene(Scene& scene) { scene.CreateObject("ARCamera"); }

}  // namespace orvella
