/*
 * Replaces a label's text, moving the given string into place.
 */
#include "platform/ui/label.h"

namespace orvella {

void Label::SetText(std::string text) { text_ = std::move(text); }

}  // namespace orvella
