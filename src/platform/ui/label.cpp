#include "platform/ui/label.h"

namespace orvella {

void Label::SetText(std::string text) { text_ = std::move(text); }

void Label::SetColor(const Color& color) { color_ = color; }

void Label::SetAlpha(float alpha) { color_.a = alpha; }

}  // namespace orvella
