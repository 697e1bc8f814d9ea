/*
 * Sets the scene's title, if it has one, and tells whether the object now pressed has a Button; no
 * pressed object counts as no.
 */
#include "platform/ar/placement_ui.h"

#include "platform/engine/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/pointer_input.h"

namespace orvella {

void PlacementUi::UpdateTitle(const std::string& text) {
  if (title) title->SetText(text);
}

bool PlacementUi::IsButtonPressed() const {
  const SceneObject* touched = PointerInput(world()).pressed();
  return touched && touched->ComponentOf<Button>();
}

}  // namespace orvella
