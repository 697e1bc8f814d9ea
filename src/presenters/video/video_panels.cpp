#include "presenters/video/video_panels.h"

#include "platform/engine/game_object.h"
#include "platform/media/surface.h"
#include "platform/ui/tween_to.h"

namespace orvella {

void SlidePanel(GameObject* panel, Vec3 to) {
  if (panel) MoveTo(*panel, to, 0.4, 0.5);
}

void SlideFollowPanel(GameObject* panel, Vec3 to) {
  if (panel) MoveTo(*panel, to, 0.1, 0.5);
}

void SetShown(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetShown(Surface* surface, bool shown) {
  if (surface) surface->gameObject().SetActive(shown);
}

}  // namespace orvella
