/*
 * Decides which action buttons a target shows, runs the count-down that presses one of them by
 * itself, and readies the scene for a page or the dialler. ApplyButtonVisibility copies the
 * record's two timers, StartTimerInteraction picks one, and CountDown waits on the panel and then
 * calls the video menu beside the presenter as a tap would. OpenActionPage and CallNumber set
 * isBrowserStillOpened, which OnActionPageClosed clears.
 */
#include <string>

#include "platform/engine/world.h"
#include "platform/media/surface.h"
#include "platform/media/video_player.h"
#include "presenters/action_bar/action_countdown.h"
#include "presenters/action_bar/attention_effects.h"
#include "presenters/action_bar/link_button_visibility.h"
#include "presenters/video/cloud_reco_trackable_event_handler.h"
#include "presenters/video/video_panels.h"
#include "presenters/video_menu/menu_video_controller.h"

namespace orvella {

void CloudRecoTrackableEventHandler::ApplyButtonVisibility(const Marker& record) {
  ApplyLinkVisibility(record.Www, myWWWButton);
  ApplyLinkVisibility(record.Facebook, myFBButton);
  ApplyLinkVisibility(record.Call, myCallButton);
  ApplyLinkVisibility(record.Pdf, myPDFButton);
  timerFacebook = record.FacebookTimerStartInteraction;
  timerWww = record.WwwTimerStartInteraction;
}

void CloudRecoTrackableEventHandler::CancelTimerInteraction() {
  SetShown(myMessageStartInteration, false);
  // Stops this presenter's other tasks along with the count-down. A finished-download notice cut
  // short here is made good by Update, which registers for tracking again.
  StopAllTasks();
}

void CloudRecoTrackableEventHandler::OnCancelTimerButtonClicked(SceneObject& /*button*/) { CancelTimerInteraction(); }

void CloudRecoTrackableEventHandler::StartTimerInteraction() {
  if (isLinkOnly) return;
  // Timers of 8 for the social button and 5 for the web one start the web count-down at 5. Without
  // a choice the method leaves before touching a count-down already running.
  const std::optional<CountdownChoice> choice = ChooseCountdown(timerFacebook, timerWww);
  if (!choice) return;
  Task countDown = choice->button == CountdownButton::Social ? TheTimePassFB(choice->seconds)
                                                             : TheTimePassWww(choice->seconds);
  // One count-down at a time: a new sighting starts it over.
  if (countDown_) StopTask(*countDown_);
  countDown_ = StartTask(std::move(countDown));
}

void CloudRecoTrackableEventHandler::EndCountDown() {
  if (!countDown_) return;
  // Only the count-down's own task stops here, so unlike CancelTimerInteraction a download under
  // way goes on.
  StopTask(*countDown_);
  countDown_.reset();
  SetShown(myMessageStartInteration, false);
}

Task CloudRecoTrackableEventHandler::TheTimePassFB(std::int32_t seconds) { return CountDown(seconds, ActionPage::Social); }

Task CloudRecoTrackableEventHandler::TheTimePassWww(std::int32_t seconds) { return CountDown(seconds, ActionPage::Web); }

Task CloudRecoTrackableEventHandler::CountDown(std::int32_t seconds, ActionPage page) {
  MenuVideoController* menu = sceneObject().ComponentOf<MenuVideoController>();
  co_await CountDownOnPanel(myMessageStartInteration, myMessageStartInteractionLabel, seconds, nullptr);
  // The id is dropped before the press, so EndCountDown won't later act on a task that has run
  // out.
  countDown_.reset();
  if (!menu) co_return;
  // Pressed as the user would; the press ends this task too.
  if (page == ActionPage::Social)
    menu->OnFBButtonClicked(myFBButton);
  else
    menu->OnWWWButtonClicked(myWWWButton);
}

void CloudRecoTrackableEventHandler::OpenActionPage(ActionPage page) {
  // The web site takes over even from a link target; the others leave it be.
  if (page == ActionPage::Web || !isLinkOnly) {
    StopScan();
    if (m_srcVideo) m_srcVideo->Stop();
    const bool bothFollowSurfaces = page == ActionPage::Social || page == ActionPage::Web;
    // Social and web pages hide both follow layouts, the other pages only m_Follow.
    if (EnableVideoFollow) {
      SetShown(m_Follow, false);
      if (bothFollowSurfaces) SetShown(m_FollowVertical, false);
    } else if (page == ActionPage::Web) {
      for (Surface* surface : {m_Video, m_VideoVertical, m_VideoCurved, m_VideoVerticalCurved, m_VideoVerticalShield,
                               m_VideoCircle, m_VideoSquare})
        SetShown(surface, false);
    }
  }
  isBrowserStillOpened = true;
}

void CloudRecoTrackableEventHandler::CallNumber(const std::string& callPhoneNumber) {
  if (!isLinkOnly) {
    StopScan();
    if (m_srcVideo) m_srcVideo->Stop();
    if (EnableVideoFollow) SetShown(m_Follow, false);
  }
  isBrowserStillOpened = true;
  if (callPhoneNumber.empty()) return;
  // Set before the dialler opens, so that the focus change bringing the app back finds it and
  // calls OnActionPageClosed.
  callPending_ = true;
  world().device().OpenAddress("tel://" + callPhoneNumber);
}

void CloudRecoTrackableEventHandler::ScaleButtons() { PulseButton(myPDFButton); }

void CloudRecoTrackableEventHandler::ColorButtons() { FlashButton(myWWWButton, myWWWColor); }

}  // namespace orvella
