#pragma once
#include "platform/engine/component.h"

namespace orvella {

class Label;

// A capture countdown as the scene plays it: each time its object is shown
// it counts down from `seconds` on game time, writing the whole seconds left
// ("3", "2", "1") on `digits` when set, and once the time has run it calls
// the SetCountDown or SetCountDownVideo of its object. Hidden before that,
// it never ends; shown again, it starts over.
class CountdownAnimation : public Component {
 public:
  double seconds = 3;
  Label* digits = nullptr;

  void OnEnabled() override;
  void Update() override;

 private:
  void ShowDigits();

  double shownAt_ = 0;  // game time
  bool ended_ = false;
};

}  // namespace orvella
