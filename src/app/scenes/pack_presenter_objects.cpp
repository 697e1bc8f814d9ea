/*
 * Gives the pack presenter the shared model presenter objects under the suffix "3DPack", which
 * keeps their names apart from the other presenters'.
 */
#include "app/scenes/pack_presenter_objects.h"

#include "app/scenes/model_presenter_objects.h"
#include "presenters/pack3d/cloud_reco_trackable_3d_pack_event_handler.h"

namespace orvella {

void AddPackPresenterObjects(Scene& scene, const CloudRecoTrackableEventHandler& video,
                             CloudRecoTrackable3DPackEventHandler& pack) {
  AddModelPresenterCommonObjects(scene, video, pack, "3DPack");
}

}  // namespace orvella
