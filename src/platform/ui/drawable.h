#pragma once
#include "platform/engine/component.h"
#include "platform/engine/color.h"

namespace orvella {

// A widget that is drawn with a colour: what colour and alpha tweens change.
class Drawable : public Component {
 public:
  const Color& color() const { return color_; }
  void SetColor(const Color& color);
  float alpha() const { return color_.a; }
  void SetAlpha(float alpha);

 private:
  Color color_;
};

}  // namespace orvella
