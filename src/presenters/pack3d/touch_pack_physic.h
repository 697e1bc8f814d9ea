#pragma once
#include "presenters/pack3d/pack_piece.h"

namespace orvella {

class CloudRecoTrackable3DPackEventHandler;

namespace Box3D {
class FXManager;
}

// The pack's lid. Pulling it (the start of a drag) swaps it for its loose
// copy, starts the presenter's countdowns, stops the model's sound and runs
// one prize draw; a loss of the image puts the lid away.
class TouchPackPhysic : public PackPiece {
 public:
  CloudRecoTrackable3DPackEventHandler* cloudRecoTrackable3DPack = nullptr;  // found among the ancestors
  Box3D::FXManager* fxManager = nullptr;  // on the pack's object tagged "FXManager"; none: no draw

  void Start() override;
  void OnDragBegan() override;

 protected:
  void OnImageLost() override;
};

}  // namespace orvella
