#include "presenters/pack3d/pack_piece.h"

#include "platform/ar/image_target.h"
#include "platform/engine/scene_object.h"

namespace orvella {

ImageTarget* PackPiece::imageTarget() const {
  // Inactive ancestors count: the piece may be put away when it ends.
  return sceneObject().ComponentInParents<ImageTarget>(true);
}

void PackPiece::Start() {
  model = &transform();
  if (ImageTarget* target = imageTarget()) target->AddStateListener(*this);
}

void PackPiece::OnDestroyed() {
  if (ImageTarget* target = imageTarget()) target->RemoveStateListener(*this);
}

void PackPiece::OnTrackingStateChanged(TrackingState /*previous*/, TrackingState current) {
  if (!IsFound(current)) OnImageLost();
}

}  // namespace orvella
