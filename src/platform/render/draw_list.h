#pragma once
#include <memory>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/mesh.h"
#include "platform/render/matrix.h"
#include "platform/ui/picture.h"

namespace orvella {

// A corner of a flat triangle on the screen: pixels from the bottom-left
// corner of the frame, and the point of the texture it shows (0..1 from the
// picture's top-left corner).
struct ScreenVertex {
  float x = 0, y = 0;
  float u = 0, v = 0;
};

// Flat triangles, three vertices each, in one colour that multiplies the
// texture's texels (no texture: the plain colour).
struct ScreenBatch {
  std::vector<ScreenVertex> vertices;
  std::shared_ptr<const Picture> texture;
  Color color;
};

// A mesh placed in front of the main camera. Its texture, if any, is laid
// on through the mesh's uv (v = 0 at the picture's top row); lit meshes are
// shaded by the frame's one light, unlit ones show their colour as it is.
// Only front faces (clockwise as seen from the side they face) are drawn,
// unless it shows both sides.
struct MeshDraw {
  std::shared_ptr<const Mesh> mesh;
  Mat4 objectToClip;
  Mat4 objectToView;  // for the light: its rotation part turns the normals
  Color color;
  std::shared_ptr<const Picture> texture;
  bool lit = true;
  bool bothSides = false;
};

// One frame as a backend draws it, back to front: the clear colour, the
// camera image (which covers the whole frame when there is one), the
// printed targets the simulated camera shows, the tracked content
// (depth-tested, the see-through items last and farthest first), and the UI
// layer on top in its own order. Backend-neutral: no GL here.
struct DrawList {
  int width = 0, height = 0;  // pixels
  Color clear{0, 0, 0, 1};
  std::vector<ScreenBatch> cameraImage;
  std::vector<MeshDraw> printedTargets;
  std::vector<MeshDraw> content;
  std::vector<ScreenBatch> ui;
};

}  // namespace orvella
