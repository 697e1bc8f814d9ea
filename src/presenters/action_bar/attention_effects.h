#pragma once
#include "platform/ui/drawable_tween.h"

namespace orvella {

class SceneObject;

// The action bar's attention effects, which presenters run on repeating
// timers. Each does nothing without its button.

// The button swells from its size to 1.3 times it and back, 0.1 s each way,
// on and on (ping-pong, game time).
void PulseButton(SceneObject* button);

// The button's colour tween plays again from its start.
void FlashButton(SceneObject* button, ColorTween* flash);

}  // namespace orvella
