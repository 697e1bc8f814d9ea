#pragma once
#include "platform/engine/component.h"

namespace orvella {

class VideoPlayer;

// A shaped mesh on screen or on a target that a video player can draw into.
// It is shown and hidden through its object's active flag (or this
// component's enabled flag); it knows which player draws into it.
class Surface : public Component {
 public:
  Surface() = default;
  // The link goes with the memory, not with OnDestroyed: a surface whose object
  // was never shown is destroyed without that call.
  ~Surface() override;

  VideoPlayer* source() const { return source_; }

 private:
  friend class VideoPlayer;
  VideoPlayer* source_ = nullptr;  // kept by VideoPlayer::SetTargetSurface
};

}  // namespace orvella
