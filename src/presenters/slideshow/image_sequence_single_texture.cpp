/*
 * Steps a UI image through numbered pictures by name. Start looks up the image and forms the base
 * name, which ShowFrame needs; Update and Play both move the same counter.
 */
#include "presenters/slideshow/image_sequence_single_texture.h"

#include <cstdio>

#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/image_slot.h"

namespace orvella {

// Scenes and bundles set the fields once the component exists, so the
// name is formed when it starts.
void ImageSequenceSingleTexture::Start() {
  image_ = sceneObject().ComponentOf<ImageSlot>();
  baseName_ = folderName + "/" + imageSequenceName;
  if (image_) image_->SetSpriteName(baseName_);
}

void ImageSequenceSingleTexture::Update() {
  // With 3 frames the counter runs 1, 2, 0, 1; with one frame or none it stays at 0.
  frameCounter = frameCounter + 1 > numberOfFrames - 1 ? 0 : frameCounter + 1;
  ShowFrame();
}

void ImageSequenceSingleTexture::Play(float delay) { StartTask(PlayAfter(delay)); }

Task ImageSequenceSingleTexture::PlayAfter(float delay) {
  co_await WaitSeconds{delay};
  // Tested after the wait, because Update keeps moving the counter meanwhile.
  if (frameCounter >= numberOfFrames - 1) co_return;
  ++frameCounter;
  ShowFrame();
}

void ImageSequenceSingleTexture::ShowFrame() {
  char number[16];
  std::snprintf(number, sizeof number, "%02d", static_cast<int>(frameCounter));
  const std::string name = baseName_ + number;
  log().Write(name);
  if (image_) image_->SetSpriteName(name);
}

}  // namespace orvella
