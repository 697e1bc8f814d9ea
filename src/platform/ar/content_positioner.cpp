/*
 * Turns a surface hit into a placed anchor, either by moving the stage itself or by making a
 * sibling object with an anchor of its own.
 */
#include "platform/ar/content_positioner.h"

#include <string>

#include "platform/ar/anchor.h"
#include "platform/ar/plane_finder.h"
#include "platform/engine/scene.h"

namespace orvella {

Anchor* ContentPositioner::PositionContentAtPlaneAnchor(const HitTestResult& hit) {
  if (!AnchorStage) return nullptr;
  Anchor* anchor = AnchorStage;
  if (DuplicateStage) {
    const SceneObject& stage = AnchorStage->sceneObject();
    // The counter rises before use, so a stage named "Stage" gives "Stage (1)", then "Stage (2)".
    SceneObject& copy = stage.scene().CreateObject(stage.name() + " (" + std::to_string(++duplicates_) + ")",
                                                   stage.parent());
    anchor = &copy.Add<Anchor>();
  }
  anchor->PlaceAt(hit.position, hit.rotation);
  return anchor;
}

}  // namespace orvella
