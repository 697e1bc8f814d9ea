#pragma once
#include "platform/engine/component.h"

namespace orvella {

// A light that shines while on. Journal "light": "PATH on" or "PATH off"
// when the state changes.
class Light : public Component {
 public:
  void SetOn(bool on);
  bool on() const { return on_; }

 private:
  bool on_ = true;
};

}  // namespace orvella
