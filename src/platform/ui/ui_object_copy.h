#pragma once

namespace orvella {

class SceneObject;

// Copies a UI object tree within its scene, as a template the scene keeps
// hidden is copied into place: each object's name, tag, active flag and
// local transform, and of its components the image slots, labels,
// animators (their states and speed, at rest) and buttons (without click
// listeners), enabled as in the original. Other components are not copied.
// The copy's root goes under `parent` (a root without one) with the
// original's local values, and is active whatever the original's flag;
// the objects below it keep theirs.
SceneObject& CopyUiObject(const SceneObject& original, SceneObject* parent = nullptr);

}  // namespace orvella
