#include "app/scenes/ground_plane_scene.h"

namespace orvella {

// The placement scene: the placement manager and the back navigation sit on "PlaneManager".
void BuildGroundPlaneScene(Scene& scene) {
  scene.CreateObject("ARCamera");
  scene.CreateObject("PlaneManager");
}

}  // namespace orvella
