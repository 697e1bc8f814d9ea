/*
 * Builds sprites covering a whole picture and converts their pixel size to scene units.
 */
#include "platform/ui/sprite.h"

#include <stdexcept>

namespace orvella {

// 200 pixels at 100 per unit make 2 units; the float divisor keeps fractions.
Vec2 Sprite::size() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }

std::shared_ptr<const Sprite> MakeSprite(std::shared_ptr<const Picture> picture, Vec2 pivot, float pixelsPerUnit,
                                         std::string name) {
  if (!picture) throw std::invalid_argument("a sprite needs a picture");
  if (pixelsPerUnit <= 0) throw std::invalid_argument("pixels per unit must be above 0");
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  sprite->width = picture->width;
  sprite->height = picture->height;
  sprite->pivot = pivot;
  sprite->pixelsPerUnit = pixelsPerUnit;
  // Moved last, since the size is read through this pointer above.
  sprite->picture = std::move(picture);
  return sprite;
}

}  // namespace orvella
