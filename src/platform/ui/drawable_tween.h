#pragma once
#include <string>

#include "platform/engine/color.h"
#include "platform/ui/tween.h"

namespace orvella {

class Drawable;

// What a drawable tween animates on a drawable: its whole colour, or only its
// alpha (the colour kept).
template <class Value>
struct DrawableChannel;

template <>
struct DrawableChannel<Color> {
  static constexpr TweenKind kind = TweenKind::Color;
  static Color Start() { return {}; }
  static Color Read(const Drawable& d);
  static void Write(Drawable& d, const Color& c);
  static std::string Text(const Color& c);
};

template <>
struct DrawableChannel<float> {
  static constexpr TweenKind kind = TweenKind::Alpha;
  static float Start() { return 1; }
  static float Read(const Drawable& d);
  static void Write(Drawable& d, float alpha);
  static std::string Text(float alpha);
};

// A tween of the drawables (labels, image slots) on its object.
template <class Value>
class DrawableTween : public Tween {
  using Channel = DrawableChannel<Value>;

 public:
  DrawableTween() : Tween(Channel::kind) {}

  const Value& from() const { return from_; }
  void SetFrom(const Value& from) { from_ = from; }
  const Value& to() const { return to_; }
  void SetTo(const Value& to) { to_ = to; }

  // The first drawable's value; the last value shown when there is none.
  Value Current() const;
  void TakeCurrentAsFrom() override { from_ = Current(); }

 protected:
  void Show(float point) override;
  std::string ValueText(bool toValue) const override { return Channel::Text(toValue ? to_ : from_); }

 private:
  Value from_ = Channel::Start(), to_ = Channel::Start(), shown_ = Channel::Start();
};

extern template class DrawableTween<Color>;
extern template class DrawableTween<float>;

using ColorTween = DrawableTween<Color>;
using AlphaTween = DrawableTween<float>;

}  // namespace orvella
