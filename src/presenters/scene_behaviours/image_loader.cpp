/*
 * Fills a slideshow from a list of sprites and starts it. Load copies the template once per
 * sprite, sets the picture, and has CopyClickForwarders walk template and copy in step to add the
 * forwarders. The widget starts last, after the slides are in place, and also when the template or
 * container is unset.
 */
#include "presenters/scene_behaviours/image_loader.h"

#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/image_slot.h"
#include "platform/ui/slideshow_widget.h"
#include "platform/ui/ui_object_copy.h"
#include "presenters/scene_behaviours/select_image.h"

namespace orvella {

namespace {

// The UI copy leaves out the system's own components: give the copy the
// click forwarders of the template, object for object.
void CopyClickForwarders(const SceneObject& original, SceneObject& copy) {
  if (original.ComponentOf<SelectImage>() && !copy.ComponentOf<SelectImage>()) copy.Add<SelectImage>();
  const std::vector<SceneObject*> copies = copy.children();
  std::size_t next = 0;
  for (const SceneObject* child : original.children()) {
    // Skipping without advancing `next` keeps the pairs aligned: for children A, B (destroyed) and
    // C, the copies are A and C, and C meets index 1.
    if (child->destroyed()) continue;  // not copied
    if (next == copies.size()) return;
    CopyClickForwarders(*child, *copies[next++]);
  }
}

}  // namespace

void ImageLoader::Start() { StartTask(Load()); }

Task ImageLoader::Load() {
  co_await NextFrame{};
  if (imagePrefab && slideSource) {
    for (const auto& sprite : slideImageCollection) {
      SceneObject& slide = CopyUiObject(*imagePrefab, slideSource);
      slide.transform().SetLocalPosition({0, 0, 0});
      if (auto* image = slide.ComponentInChildren<ImageSlot>(true)) image->SetSprite(sprite);
      CopyClickForwarders(*imagePrefab, slide);
    }
  }
  if (SlideshowWidget* widget = SlideshowWidget::Instance(world()))
    widget->StartSlideshow();
  else
    log().Write("ImageLoader: no slideshow in the scene");
}

}  // namespace orvella
