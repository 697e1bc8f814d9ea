#pragma once
#include "platform/ui/color.h"
#include "platform/ui/tween.h"

namespace orvella {

// A tween of the colour of the drawables (labels, image slots) on its object.
class ColorTween : public Tween {
 public:
  ColorTween() : Tween(TweenKind::Color) {}

  const Color& from() const { return from_; }
  void SetFrom(const Color& from) { from_ = from; }
  const Color& to() const { return to_; }
  void SetTo(const Color& to) { to_ = to; }

  // The first drawable's colour; the last value shown when there is none.
  Color Current() const;
  void TakeCurrentAsFrom() override { from_ = Current(); }

 protected:
  void Show(float point) override;
  std::string ValueText(bool toValue) const override;

 private:
  Color from_, to_, shown_;
};

// A tween of the alpha of the drawables on its object, their colour kept.
class AlphaTween : public Tween {
 public:
  AlphaTween() : Tween(TweenKind::Alpha) {}

  float from() const { return from_; }
  void SetFrom(float from) { from_ = from; }
  float to() const { return to_; }
  void SetTo(float to) { to_ = to; }

  float Current() const;
  void TakeCurrentAsFrom() override { from_ = Current(); }

 protected:
  void Show(float point) override;
  std::string ValueText(bool toValue) const override;

 private:
  float from_ = 1, to_ = 1, shown_ = 1;
};

}  // namespace orvella
