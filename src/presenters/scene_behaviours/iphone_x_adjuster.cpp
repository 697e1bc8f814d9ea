/*
 * Shows the device's identity and picks a field of view by its model. The texts are set before the
 * camera is looked up, so they appear on an object without one too. A model that matches no entry
 * leaves the camera as it was.
 */
#include "presenters/scene_behaviours/iphone_x_adjuster.h"

#include <string_view>

#include "platform/engine/camera.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/ui/label.h"

namespace orvella {

namespace {

constexpr std::string_view kWideScreenModels[] = {"SM-G950F", "SM-G955F", "BLA-L29", "LM-G710",
                                                  "moto g(6)", "SNE-LX1", "Google Pixel 3a XL"};
constexpr float kWideScreenFieldOfView = 72;

void Show(Label* label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

void iPhoneXAdjuster::Start() {
  const DeviceIdentity device = world().device().identity();
  Show(deviceModel, device.model);
  Show(deviceName, device.name);
  Show(deviceType, device.type);
  auto* camera = sceneObject().ComponentOf<Camera>();
  if (!camera) return;
  // An entry may stand anywhere in the model string, so "samsung SM-G950F" matches; upper and
  // lower case must agree.
  for (std::string_view model : kWideScreenModels)
    if (device.model.find(model) != std::string::npos) {
      camera->fieldOfView = kWideScreenFieldOfView;
      return;
    }
}

}  // namespace orvella
