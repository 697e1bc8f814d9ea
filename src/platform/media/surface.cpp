/*
 * Clears the player's pointer to a surface being destroyed.
 */
#include "platform/media/surface.h"

#include "platform/media/video_player.h"

namespace orvella {

Surface::~Surface() {
  if (source_) source_->target_ = nullptr;
}

}  // namespace orvella
