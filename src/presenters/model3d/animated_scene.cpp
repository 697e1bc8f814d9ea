#include "presenters/model3d/animated_scene.h"

namespace orvella {

// Until the animated scene lands, no model carries one.
PonteGirevoleManager* AnimatedSceneOn(SceneObject& /*taggedModel*/) { return nullptr; }

void HoldAnimatedScene(PonteGirevoleManager& /*scene*/) {}

void StartAnimatedScene(World& /*world*/, PonteGirevoleManager& /*scene*/) {}

void ClearAnimatedSceneStart(World& /*world*/) {}

}  // namespace orvella
