#include "platform/ui/parked_panel.h"

#include "platform/engine/device.h"
#include "platform/engine/game_object.h"
#include "platform/ui/label.h"

namespace orvella {

void ShowParkedPanel(GameObject& panel, Label* text, const std::string& message) {
  if (text) text->SetText(message);
  if (GameObject* layer = panel.parent()) layer->transform().SetPosition(Vec3::Zero());
  panel.SetActive(true);
}

void ParkPanel(GameObject& panel, const Device& device) {
  const float offScreen = 2.0f * static_cast<float>(device.screenWidth);
  if (GameObject* layer = panel.parent()) layer->transform().SetPosition({offScreen, 0, 0});
  panel.SetActive(false);
}

}  // namespace orvella
