/*
 * Declares the builder that fills a Scene with the app's starting screen.
 */
#pragma once
#include "platform/engine/scene.h"

namespace orvella {

void BuildHomeScene(Scene& scene);

}  // namespace orvella
