/*
 * Handles a press by hiding m_FollowVertical if isVerticalShield is set; otherwise the press
 * changes nothing here.
 */
#include "presenters/scene_behaviours/video_follow2_video_vertical_shield.h"

#include "presenters/video/cloud_reco_trackable_event_handler.h"
#include "presenters/video/video_panels.h"

namespace orvella {

void VideoFollow2VideoVerticalShield::OnPressed(CloudRecoTrackableEventHandler& presenter) {
  if (presenter.isVerticalShield) SetShown(presenter.m_FollowVertical, false);
}

}  // namespace orvella
