/*
 * Passes clicks on the object's button to the slideshow, which is looked up at each click.
 */
#include "presenters/scene_behaviours/select_image.h"

#include "platform/engine/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/slideshow_widget.h"

namespace orvella {

void SelectImage::Start() {
  if (auto* button = sceneObject().ComponentOf<Button>())
    button->clickListeners().Add({this, "OnSelectImage"}, [this](SceneObject&) { OnSelectImage(); });
}

void SelectImage::OnDestroyed() {
  // The key must equal the one used in Start, or the listener, which holds a bare `this`, would
  // outlast the component.
  if (auto* button = sceneObject().ComponentOf<Button>()) button->clickListeners().Remove({this, "OnSelectImage"});
}

void SelectImage::OnSelectImage() {
  if (SlideshowWidget* widget = SlideshowWidget::Instance(world())) widget->ClickImage(sceneObject());
}

}  // namespace orvella
