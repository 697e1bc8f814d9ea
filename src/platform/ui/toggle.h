#pragma once
#include "platform/engine/listener_list.h"
#include "platform/ui/press_handler.h"

namespace orvella {

// An on/off switch. A tap flips it; listeners hear every change of the
// value (and only changes), with the new value.
class Toggle : public PressHandler {
 public:
  bool isOn() const { return isOn_; }
  void Set(bool on);

  ListenerList<bool>& changeListeners() { return changes_; }

  void OnClick() override { Set(!isOn_); }

 private:
  bool isOn_ = false;
  ListenerList<bool> changes_;
};

}  // namespace orvella
