/*
 * Stores a switch's state and notifies listeners when it flips.
 */
#include "platform/ui/toggle.h"

namespace orvella {

void Toggle::Set(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  changes_.Notify(on);
}

}  // namespace orvella
