#pragma once
#include <filesystem>
#include <string_view>

#include "platform/bundle/model_mesh.h"

namespace orvella {

// A model described as boxes in one colour, the form the demo models are
// kept in beside the .glb made from them:
//   {"colour": [0.8, 0.7, 0.5], "texture": "paper.png",
//    "boxes": [{"centre": [0, 0.5, 0], "size": [1, 1, 1], "top": [0.5, 0.5]}]}
// "colour" is red, green, blue and an optional alpha, each 0..1 (white by
// default). "texture" names a PNG file in `folder` (a name without folders)
// that the colour multiplies and every face shows whole, its top edge at
// the face's top (the back of the box for the upper face, the front for the
// lower one); none by default. "top" gives the upper (+y) face its own
// width and depth, for a tapered tower or a roof; it defaults to the box's.
// With "up": "z" the finished model is turned so that what was described
// upwards runs along +z instead: the height axis of models that spin about
// their own z axis. Every face has four corners of its own, texture
// coordinates over the whole face, and its triangles wound so that their
// front faces outwards. Throws std::runtime_error naming the place of the
// fault ("box 2: size ...", "model: texture ...").
ModelMesh ModelFromDescription(std::string_view json, const std::filesystem::path& folder);

}  // namespace orvella
