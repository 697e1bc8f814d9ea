#pragma once
#include <string>

#include "platform/bundle/model_mesh.h"

namespace orvella {

// A glTF 2.0 binary file holding `mesh` as one triangle primitive (with
// texture coordinates when it has them) and its colour as the material's
// base colour: how the test and demo models are made.
std::string WriteGlb(const ModelMesh& mesh);

}  // namespace orvella
