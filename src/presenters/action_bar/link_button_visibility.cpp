/*
 * Treats a record text as three cases: absent makes no call, while present text shows or hides by
 * emptiness.
 */
#include "presenters/action_bar/link_button_visibility.h"

#include "presenters/video/video_panels.h"

namespace orvella {

void ApplyLinkVisibility(const std::optional<std::string>& value, SceneObject* button) {
  if (value) SetShown(button, !value->empty());
}

}  // namespace orvella
