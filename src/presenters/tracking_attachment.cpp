/*
 * Adds and removes the presenter's listener on the image target, which is looked up anew at each
 * call. Suspend and Resume enclose a download, within the span from Attach to Detach.
 */
#include "presenters/tracking_attachment.h"

#include "platform/ar/image_target.h"
#include "platform/ar/tracking_engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "presenters/recognition_restart.h"

namespace orvella {

ImageTarget* TrackingAttachment::target() const { return presenter_.sceneObject().ComponentOf<ImageTarget>(); }

void TrackingAttachment::Attach() {
  if (ImageTarget* image = target()) image->AddStateListener(listener_);
}

void TrackingAttachment::Detach() {
  if (ImageTarget* image = target()) image->RemoveStateListener(listener_);
}

void TrackingAttachment::Suspend() {
  ImageTarget* image = target();
  if (!image) return;
  image->RemoveStateListener(listener_);
  suspended_ = true;
}

bool TrackingAttachment::Resume(bool keepSearchStopped) {
  ImageTarget* image = target();
  if (!image) return false;
  // Cleared before the listener is added: the report that brings at once may start a download and
  // suspend again, and clearing afterwards would wipe that out.
  suspended_ = false;
  image->AddStateListener(listener_);
  image->ResetSecondsSinceLost();
  World& world = presenter_.world();
  // An image still found keeps the search stopped, and a search already running is not restarted.
  if (!IsFound(image->state()) && !keepSearchStopped && !world.Require<TrackingEngine>().targetFinder().searching())
    RestartRecognition(world);
  return true;
}

bool TrackingAttachment::ImageInView() const {
  const ImageTarget* image = target();
  return image && IsFound(image->state());
}

}  // namespace orvella
