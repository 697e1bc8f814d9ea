#pragma once
#include <string>

#include "platform/engine/component.h"

namespace orvella {

class Label;

// The on-screen side of a ground-plane scene: its title, and whether the
// user's finger is on one of the scene's on-screen buttons (so that a tap
// there does not place anything). Main thread.
class PlacementUi : public Component {
 public:
  Label* title = nullptr;

  void UpdateTitle(const std::string& text);
  bool IsButtonPressed() const;
};

}  // namespace orvella
