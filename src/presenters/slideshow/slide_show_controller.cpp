/*
 * Start leaves the work to a task, which sets the material's texture before it starts the widget.
 */
#include "presenters/slideshow/slide_show_controller.h"

#include "platform/engine/log.h"
#include "platform/ui/slideshow_widget.h"

namespace orvella {

void SlideShowController::Start() { StartTask(StartSlides()); }

Task SlideShowController::StartSlides() {
  co_await NextFrame{};
  // Without a material or pictures this step is skipped and the widget still starts.
  if (imageMaterial)
    for (const std::shared_ptr<const Picture>& texture : slideImageCollection) imageMaterial->mainTexture = texture;
  if (SlideshowWidget* widget = SlideshowWidget::Instance(world()))
    widget->StartSlideshow();
  else
    log().Write("No slideshow widget in the scene");
}

}  // namespace orvella
