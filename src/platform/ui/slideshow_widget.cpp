/*
 * Publishes the latest created widget of each world and turns a slideshow that cannot start into a
 * log line.
 */
#include "platform/ui/slideshow_widget.h"

#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace orvella {
namespace {

struct SharedWidget {
  SlideshowWidget* instance = nullptr;
};

}  // namespace

SlideshowWidget* SlideshowWidget::Instance(World& world) { return world.ClassState<SharedWidget>().instance; }

void SlideshowWidget::OnCreated() { world().ClassState<SharedWidget>().instance = this; }

void SlideshowWidget::OnDestroyed() {
  SlideshowWidget*& instance = world().ClassState<SharedWidget>().instance;
  // A newer widget may hold the slot by now, so an older one going away must not clear it.
  if (instance == this) instance = nullptr;
}

void SlideshowWidget::StartSlideshow() {
  try {
    cycle_.Start(slideSource ? *slideSource : sceneObject(), settings);
  } catch (const SlideshowError& error) {
    log().Write(error.what());
  }
}

}  // namespace orvella
