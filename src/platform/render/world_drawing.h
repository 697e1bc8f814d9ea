#pragma once
#include "platform/render/draw_list.h"

namespace orvella {

class CameraFeed;
class Scene;

// Fills the printed targets and the tracked content of `list` (whose size
// must be set) as the scene's main camera sees them; a scene without a main
// camera shows none. Only active objects and enabled components count, and
// nothing in the UI layer:
// - a renderer draws its mesh in its material's colour times its texture,
//   lit;
// - a surface draws its video frame unlit, on the mesh of a renderer on its
//   object (which then draws only as the surface) or else on a unit square;
// - an image target that has found its image draws, when the camera feed
//   has a picture of that image, the picture one unit wide (keeping its
//   shape) in its object's x-y plane, under everything else.
void DrawWorld(const Scene& scene, CameraFeed& feed, DrawList& list);

// The square a surface without a mesh of its own shows its frame on: one
// unit in the x-y plane, facing -z (the camera of the camera scene).
const std::shared_ptr<const Mesh>& UnitSquare();

}  // namespace orvella
