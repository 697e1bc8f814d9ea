#include "platform/ui/button.h"

#include "platform/ui/label.h"

namespace orvella {

bool Button::Click() {
  if (!isActiveAndEnabled() || !interactable_) return false;
  clicks_.Call(gameObject());
  return true;
}

Label* Button::label() const { return gameObject().GetComponentInChildren<Label>(true); }

}  // namespace orvella
