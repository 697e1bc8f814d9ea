#pragma once
#include <string>

#include "platform/bundle/model_mesh.h"

namespace orvella {

// A glTF 2.0 binary file holding `mesh` as one triangle primitive (with
// texture coordinates when it has them), its colour as the material's base
// colour and its texture, if any, as the base colour texture (a PNG in the
// file's buffer): how the test and demo models are made.
std::string WriteGlb(const ModelMesh& mesh);

}  // namespace orvella
