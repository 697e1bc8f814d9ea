/*
 * Declares the builder that populates the camera scene from the world's AppConfig.
 */
#pragma once
#include "platform/engine/scene.h"

namespace orvella {

void BuildMainScene(Scene& scene);

}  // namespace orvella
