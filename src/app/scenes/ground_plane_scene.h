/*
 * Declares the builder that fills a caller's Scene for ground plane placement.
 */
#pragma once
#include "platform/engine/scene.h"

namespace orvella {

void BuildGroundPlaneScene(Scene& scene);

}  // namespace orvella
