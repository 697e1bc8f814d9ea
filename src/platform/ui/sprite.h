#pragma once
#include <memory>
#include <string>

#include "platform/engine/math.h"
#include "platform/ui/picture.h"

namespace orvella {

// A rectangle of a picture as it is placed in the scene: the pivot is the
// point of the rectangle (0..1 from its bottom-left corner) that sits on the
// object's position, and `pixelsPerUnit` sets how large it is drawn.
struct Sprite {
  std::string name;
  std::shared_ptr<const Picture> picture;
  int x = 0, y = 0, width = 0, height = 0;  // the rectangle, in pixels
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;

  // Size in scene units.
  Vec2 size() const;
};

// A sprite of the whole picture.
std::shared_ptr<const Sprite> MakeSprite(std::shared_ptr<const Picture> picture, Vec2 pivot = {0.5f, 0.5f},
                                         float pixelsPerUnit = 100, std::string name = {});

}  // namespace orvella
