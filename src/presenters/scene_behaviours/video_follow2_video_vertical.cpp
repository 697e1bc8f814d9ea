/*
 * Points the video at the vertical frame before showing it. The retarget needs both player and
 * frame; without a player the frame is still shown.
 */
#include "presenters/scene_behaviours/video_follow2_video_vertical.h"

#include "platform/media/video_player.h"
#include "presenters/video/cloud_reco_trackable_event_handler.h"
#include "presenters/video/video_panels.h"

namespace orvella {

void VideoFollow2VideoVertical::OnPressed(CloudRecoTrackableEventHandler& presenter) {
  if (presenter.m_srcVideo && presenter.m_FollowVertical) presenter.m_srcVideo->SetTargetSurface(presenter.m_FollowVertical);
  SetShown(presenter.m_FollowVertical, true);
}

}  // namespace orvella
