/*
 * Turns a press into a call of the subclass's OnPressed with the presenter found at that moment.
 * Releases return before the log line, so a tap logs once.
 */
#include "presenters/scene_behaviours/video_follow_press.h"

#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "presenters/video/cloud_reco_trackable_event_handler.h"

namespace orvella {

void VideoFollowPress::OnPressChanged(bool pressed) {
  if (!pressed) return;
  log().Write("ENTRATO IN OnPRESS DEL Videofollow");
  if (auto* presenter = world().scene()->FindComponent<CloudRecoTrackableEventHandler>()) OnPressed(*presenter);
}

}  // namespace orvella
