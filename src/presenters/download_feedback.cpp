/*
 * Switches the download notices on and off and keeps the target's picture from the question for
 * the later hint. AskWithPicture stores the picture, which ShowRefocusHint then reuses, so the
 * question comes first whenever a picture is due.
 */
#include "presenters/download_feedback.h"

#include <utility>

#include "platform/ui/image_slot.h"
#include "presenters/video/surface_shape_flags.h"
#include "presenters/video/video_panels.h"

namespace orvella {

void DownloadFeedback::HideFeedback() {
  // This field is an image slot, not a scene object, so it must be checked before its object can
  // be taken.
  if (downloadRefocusImageMarkerVerticalSprite) SetShown(&downloadRefocusImageMarkerVerticalSprite->sceneObject(), false);
  for (SceneObject* feedback : {downloadAnimation, downloadFinished, downloadRefocus, downloadRefocusImageMarker})
    SetShown(feedback, false);
}

bool DownloadFeedback::AskWithPicture(World& world, std::shared_ptr<const Sprite> picture,
                                      const SurfaceShapeFlags& target, std::function<void()> yes,
                                      std::function<void()> no) {
  spriteToUse = std::move(picture);
  const bool portrait = target.EnableVerticalMarker;
  // A reference, so the assignment below fills the member for this orientation and leaves the
  // other one's picture alone.
  std::shared_ptr<const Sprite>& icon = portrait ? modalPanelIconVertical : modalPanelIcon;
  icon = spriteToUse;
  QuestionLayouts{modalPanelObject, modalPanelIconObject, modalPanelVerticalObject, modalPanelIconVerticalObject}
      .ShowFor(portrait);
  isFromMsgBoxDownload = true;
  return AskToDownload(world, modalPanel, icon, target.IsPortraitTarget(), std::move(yes), std::move(no));
}

void DownloadFeedback::ShowRefocusHint(bool& pictureDue, SceneObject* scanFrame, const SurfaceShapeFlags& target,
                                       const std::optional<std::string>& pictureAddress) {
  // Since the picture branch clears the caller's flag, a second call without setting it again ends
  // here with the plain hint.
  if (!pictureDue) {
    SetShown(downloadRefocus, true);
    return;
  }
  SetShown(downloadRefocusImageMarker, true);
  ShowRefocusPicture(downloadRefocusImageMarkerSprite, downloadRefocusImageMarkerVerticalSprite, spriteToUse,
                     target.EnableVerticalMarker, pictureAddress && !pictureAddress->empty());
  SetShown(scanFrame, false);
  pictureDue = false;
}

}  // namespace orvella
