#include "platform/media/surface.h"

#include "platform/media/video_player.h"

namespace orvella {

void Surface::OnDestroy() {
  if (source_) source_->target_ = nullptr;
  source_ = nullptr;
}

}  // namespace orvella
