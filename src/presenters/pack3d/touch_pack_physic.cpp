/*
 * Opens the pack when a drag begins on the lid. Start finds the presenter among the ancestors and
 * the effects object within the same pack, and OnDragBegan uses both. Without a presenter the drag
 * does nothing and the lid stays shown; a missing loose lid, sound or effects manager skips just
 * its own step.
 */
#include "presenters/pack3d/touch_pack_physic.h"

#include "platform/engine/scene_object.h"
#include "platform/media/audio_source.h"
#include "presenters/pack3d/cloud_reco_trackable_3d_pack_event_handler.h"
#include "presenters/pack3d/fx_manager.h"
#include "presenters/pack3d/pack_parts.h"

namespace orvella {

void TouchPackPhysic::Start() {
  PackPiece::Start();
  cloudRecoTrackable3DPack = sceneObject().ComponentInParents<CloudRecoTrackable3DPackEventHandler>();
  if (SceneObject* effects = FindPackPart(sceneObject(), kFXManagerTag))
    fxManager = effects->ComponentOf<Box3D::FXManager>();
}

void TouchPackPhysic::OnImageLost() { sceneObject().SetActiveFlag(false); }

void TouchPackPhysic::OnDragBegan() {
  CloudRecoTrackable3DPackEventHandler* presenter = cloudRecoTrackable3DPack;
  if (!presenter) return;
  if (SceneObject* looseLid = presenter->shared().model3DFake) looseLid->SetActiveFlag(true);
  presenter->StartInteractions();
  sceneObject().SetActiveFlag(false);
  if (presenter->audi) presenter->audi->Stop();
  if (fxManager) fxManager->PlayParticleSystem(*presenter);
}

}  // namespace orvella
