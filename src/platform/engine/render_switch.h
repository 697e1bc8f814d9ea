#pragma once

namespace orvella {

class SceneObject;

// Enables or disables every renderer and collider on `root` and below it,
// inactive objects included, so a model shown again is whole however its
// parts were left. Journal "render": "PATH on" or "PATH off", once a switch.
void SetRenderersInTree(SceneObject& root, bool on);

}  // namespace orvella
