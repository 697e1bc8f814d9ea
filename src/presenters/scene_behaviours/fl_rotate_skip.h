#pragma once
#include "platform/engine/component.h"
#include "platform/engine/task.h"

namespace orvella {

// A spinner that jumps: from its start, forever, waits skipTime seconds and
// then turns by -skipAngle degrees about its own z axis. A skipTime of zero
// or less jumps once a frame.
class FLRotateSkip : public Component {
 public:
  float skipTime = 0.1f;   // seconds
  float skipAngle = 45;    // degrees

  void Start() override;

 private:
  Task Skip();
};

}  // namespace orvella
