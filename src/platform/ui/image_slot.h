#pragma once
#include <memory>
#include <string>

#include "platform/ui/drawable.h"
#include "platform/ui/sprite.h"

namespace orvella {

// How a filled image is uncovered as its fill amount grows from 0 to 1.
// The numbers are the ones scenes and content use.
enum class FillMethod {
  Horizontal = 0,  // origin 0 left, 1 right
  Vertical = 1,    // origin 0 bottom, 1 top
  Radial90 = 2,    // a quarter sweep about a corner; origin 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right
  Radial180 = 3,   // a half sweep about an edge's middle; origin 0 bottom, 1 left, 2 top, 3 right
  Radial360 = 4,   // a full sweep about the centre; origin 0 bottom, 1 right, 2 top, 3 left
};

// A UI image: shows a sprite, optionally only partly (filled).
class ImageSlot : public Drawable {
 public:
  const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<const Sprite> sprite);
  // The shown sprite's name. Sprites that are part of the app are shown by
  // name alone; setting another name lets go of a sprite of another name.
  const std::string& spriteName() const { return spriteName_; }
  void SetSpriteName(std::string name);

  bool filled() const { return filled_; }
  void SetFilled(bool filled) { filled_ = filled; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
  // 0 shows nothing, 1 the whole image; values outside are clamped.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

 private:
  std::shared_ptr<const Sprite> sprite_;
  std::string spriteName_;
  bool filled_ = false;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1;
};

}  // namespace orvella
