/*
 * Moves panels and shows or hides scene objects, each helper doing nothing on a null pointer; a
 * surface is switched through the scene object that carries it.
 */
#include "presenters/video/video_panels.h"

#include "platform/engine/scene_object.h"
#include "platform/media/surface.h"
#include "platform/ui/animate.h"

namespace orvella {

void SlidePanel(SceneObject* panel, Vec3 to) {
  if (panel) AnimatePosition(*panel, to, 0.4, 0.5);
}

void SlideFollowPanel(SceneObject* panel, Vec3 to) {
  if (panel) AnimatePosition(*panel, to, 0.1, 0.5);
}

void SetShown(SceneObject* object, bool shown) {
  if (object) object->SetActiveFlag(shown);
}

void SetShown(Surface* surface, bool shown) {
  if (surface) surface->sceneObject().SetActiveFlag(shown);
}

}  // namespace orvella
