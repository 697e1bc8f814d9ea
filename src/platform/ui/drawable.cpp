/*
 * Stores the colour that tweens write, as given and without clamping.
 */
#include "platform/ui/drawable.h"

namespace orvella {

void Drawable::SetColor(const Color& color) { color_ = color; }

void Drawable::SetAlpha(float alpha) { color_.a = alpha; }

}  // namespace orvella
