#pragma once
#include "platform/engine/component.h"

namespace orvella {

class VideoPlayer;

// A shaped mesh on screen or on a target that a video player can draw into.
// It is shown and hidden through its object's active flag (or this
// component's enabled flag); it knows which player draws into it.
class Surface : public Component {
 public:
  VideoPlayer* source() const { return source_; }

  void OnDestroy() override;

 private:
  friend class VideoPlayer;
  VideoPlayer* source_ = nullptr;  // kept by VideoPlayer::SetTargetSurface
};

}  // namespace orvella
