/*
 * Shows or hides a panel by setting its active flag and moving its parent layer to the origin or
 * off screen; a panel without a parent only has its flag set.
 */
#include "platform/ui/parked_panel.h"

#include "platform/engine/device.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/label.h"

namespace orvella {

void ShowParkedPanel(SceneObject& panel, Label* text, const std::string& message) {
  if (text) text->SetText(message);
  if (SceneObject* layer = panel.parent()) layer->transform().SetPosition(Vec3::Zero());
  panel.SetActiveFlag(true);
}

void ParkPanel(SceneObject& panel, const Device& device) {
  // A screen 1920 wide parks the layer at x = 3840.
  const float offScreen = 2.0f * static_cast<float>(device.screenWidth());
  if (SceneObject* layer = panel.parent()) layer->transform().SetPosition({offScreen, 0, 0});
  panel.SetActiveFlag(false);
}

}  // namespace orvella
