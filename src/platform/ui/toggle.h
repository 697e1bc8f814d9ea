#pragma once
#include "platform/ui/listeners.h"
#include "platform/ui/press_handler.h"

namespace orvella {

// An on/off switch. A tap flips it; listeners hear every change of the
// value (and only changes), with the new value.
class Toggle : public PressHandler {
 public:
  bool isOn() const { return isOn_; }
  void Set(bool on);

  Listeners<bool>& changeListeners() { return changes_; }

  void OnClick() override { Set(!isOn_); }

 private:
  bool isOn_ = false;
  Listeners<bool> changes_;
};

}  // namespace orvella
