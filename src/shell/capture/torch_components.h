#pragma once
#include "platform/engine/component.h"

namespace orvella {

// When it starts, tries the torch (on, then off again) and shows the object
// named "FlashButton" only when the torch could be switched on.
class CheckFlashlight : public Component {
 public:
  void Start() override;
  bool torchWorks() const { return torchWorks_; }

 private:
  bool torchWorks_ = false;
};

// A torch button that believes the torch is on at first: a click while it
// believes so switches the torch off, otherwise on, and flips the belief.
class FlashLightOnOff : public Component {
 public:
  void OnClick();
  bool believesOn() const { return believesOn_; }

 private:
  bool believesOn_ = true;
};

}  // namespace orvella
