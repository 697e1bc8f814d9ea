#pragma once
#include <string>

namespace orvella {

class Device;
class SceneObject;
class Label;

// An error panel whose parent layer sits at the origin while it is shown and
// is parked off the right edge of the screen while it is hidden, so a hidden
// panel never catches a touch even if something shows it by mistake.
void ShowParkedPanel(SceneObject& panel, Label* text, const std::string& message);
void ParkPanel(SceneObject& panel, const Device& device);

}  // namespace orvella
