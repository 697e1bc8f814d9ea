/*
 * Keeps an image's sprite and sprite name in step, and holds the fill amount within 0..1.
 */
#include "platform/ui/image_slot.h"

#include "platform/engine/math.h"

namespace orvella {

void ImageSlot::SetSprite(std::shared_ptr<const Sprite> sprite) {
  // The name is read first because the move below leaves the parameter null.
  spriteName_ = sprite ? sprite->name : std::string();
  sprite_ = std::move(sprite);
}

void ImageSlot::SetSpriteName(std::string name) {
  if (sprite_ && sprite_->name != name) sprite_.reset();
  spriteName_ = std::move(name);
}

void ImageSlot::SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

}  // namespace orvella
