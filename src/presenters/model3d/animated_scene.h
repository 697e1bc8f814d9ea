#pragma once

namespace orvella {

class PonteGirevoleManager;
class SceneObject;
class World;

// The animated scene a "3D" model may carry on its tagged object, and the
// class-wide switch that runs it.
PonteGirevoleManager* AnimatedSceneOn(SceneObject& taggedModel);
// Disabled until the effects button starts it.
void HoldAnimatedScene(PonteGirevoleManager& scene);
// The class-wide start switch on, and the manager enabled.
void StartAnimatedScene(World& world, PonteGirevoleManager& scene);
void ClearAnimatedSceneStart(World& world);

}  // namespace orvella
