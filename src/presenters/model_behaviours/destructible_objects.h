#pragma once
#include <vector>

#include "platform/ui/press_handler.h"

namespace orvella {

// An object that breaks into wedge pieces, one per triangle of the first
// mesh on it or below it, when it explodes; a touch on it sets it off. The
// state is class-wide: the first explosion of a run is the only one, and
// from then on every object carrying this component counts down the one
// shared lifetime (once per object per frame), fades the pieces over the
// last fadeTime seconds and destroys itself when the time is up.
//
// A piece is a plain object under the mesh's object: a renderer with its
// wedge and a copy of the source renderer's material, and a collider with
// the same wedge. The source keeps its renderer with an emptied mesh; its
// object's own collider goes.
class DestructibleObjects : public PressHandler {
 public:
  struct Shared {
    float lifespan = 10;    // seconds the pieces live at full opacity
    float fadeTime = 0.5f;  // seconds they then fade
    bool destroyed = false;
    float lifetime = 0;                // seconds left until removal
    std::vector<SceneObject*> pieces;  // of the explosion, while they live
  };

  // Does nothing after the run's first explosion, nor on an object without
  // a mesh to break.
  void Explode();
  const std::vector<SceneObject*>& GetPieces() const;

  void OnPressChanged(bool pressed) override;
  void Update() override;
  void OnDestroyed() override;

 private:
  Shared& shared() const;

  bool exploded_ = false;  // this object made the pieces
};

}  // namespace orvella
