#pragma once
#include <memory>

#include "platform/engine/component.h"
#include "platform/ui/picture.h"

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

  // The decoded picture for the play position, handed over by a media
  // backend that decodes; none until then, and the drawn frame shows a
  // plain colour instead.
  const std::shared_ptr<const Picture>& frame() const { return frame_; }
  void SetFrame(std::shared_ptr<const Picture> frame) { frame_ = std::move(frame); }

 private:
  friend class VideoPlayer;
  VideoPlayer* source_ = nullptr;  // kept by VideoPlayer::SetTargetSurface
  std::shared_ptr<const Picture> frame_;
};

}  // namespace orvella
