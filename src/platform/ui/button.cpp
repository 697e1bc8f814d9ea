/*
 * Runs a button's click listeners when it may be pressed, and finds the label that carries its
 * text.
 */
#include "platform/ui/button.h"

#include "platform/ui/label.h"

namespace orvella {

bool Button::Click() {
  if (!activeAndEnabled() || !interactable_) return false;
  clicks_.Notify(sceneObject());
  return true;
}

Label* Button::label() const { return sceneObject().ComponentInChildren<Label>(true); }

}  // namespace orvella
