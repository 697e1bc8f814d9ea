/*
 * Handles a press by hiding m_Follow if isCircleMarker is set; otherwise the press changes nothing
 * here.
 */
#include "presenters/scene_behaviours/video_follow2_video_circle.h"

#include "presenters/video/cloud_reco_trackable_event_handler.h"
#include "presenters/video/video_panels.h"

namespace orvella {

void VideoFollow2VideoCircle::OnPressed(CloudRecoTrackableEventHandler& presenter) {
  if (presenter.isCircleMarker) SetShown(presenter.m_Follow, false);
}

}  // namespace orvella
