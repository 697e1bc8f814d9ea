/*
 * Implements one tween for two value types, a drawable's whole colour or its alpha alone.
 * DrawableChannel supplies the reading, writing and text for each type, so Current and Show are
 * written once.
 */
#include "platform/ui/drawable_tween.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/math.h"
#include "platform/ui/compact_text.h"
#include "platform/ui/drawable.h"

namespace orvella {

Color DrawableChannel<Color>::Read(const Drawable& d) { return d.color(); }
void DrawableChannel<Color>::Write(Drawable& d, const Color& c) { d.SetColor(c); }
std::string DrawableChannel<Color>::Text(const Color& c) { return CompactText(c); }

float DrawableChannel<float>::Read(const Drawable& d) { return d.alpha(); }
void DrawableChannel<float>::Write(Drawable& d, float alpha) { d.SetAlpha(alpha); }
std::string DrawableChannel<float>::Text(float alpha) { return CompactNumber(alpha); }

template <class Value>
Value DrawableTween<Value>::Current() const {
  const Drawable* d = sceneObject().template ComponentOf<Drawable>();
  return d ? Channel::Read(*d) : shown_;
}

template <class Value>
void DrawableTween<Value>::Show(float point) {
  // The exact ends avoid rounding; other points may overshoot, so 0.2 to 0.6 at point 1.5 gives
  // about 0.8.
  shown_ = point == 0 ? from_ : point == 1 ? to_ : LerpUnbounded(from_, to_, point);
  for (Drawable* d : sceneObject().template ComponentsOf<Drawable>()) Channel::Write(*d, shown_);
}

// The template bodies live in this source file, so a new value type needs its own instantiation
// here to link.
template class DrawableTween<Color>;
template class DrawableTween<float>;

}  // namespace orvella
