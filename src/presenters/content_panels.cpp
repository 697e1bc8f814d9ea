/*
 * Moves the menu, content and follow panels of a camera view between three states: parked,
 * following and closed. A presenter parks the follow panel once, then calls SlideInForFollow and
 * RaiseFollowPanel when the image is lost, and ClearFollowPanel or CloseFollowPanel when following
 * ends. The caller holds the pointer to the panel shown last; RaiseFollowPanel writes it and the
 * parking and clearing steps read it. One table of follow buttons drives both hiding them and
 * wiring their clicks.
 */
#include "presenters/content_panels.h"

#include <utility>

#include "platform/engine/scene_object.h"
#include "platform/media/surface.h"
#include "platform/ui/animate.h"
#include "platform/ui/button.h"
#include "presenters/video/video_panels.h"

namespace orvella {
namespace {

// Pairs a button's field with its meaning. The pointer to member names the field rather than an
// object, so one constant table serves every ContentPanels of the same Frame.
template <class Frame>
struct FollowButtonEntry {
  SceneObject* ContentPanels<Frame>::*object;
  FollowButton button;
};

// A follow button missing from this table would be neither hidden nor listened to by the loops
// below.
template <class Frame>
constexpr FollowButtonEntry<Frame> kFollowButtons[] = {
    {&ContentPanels<Frame>::myButtonPlayVideo, FollowButton::Play},
    {&ContentPanels<Frame>::myButtonPauseVideo, FollowButton::Pause},
    {&ContentPanels<Frame>::myButtonCancelVideo, FollowButton::Cancel},
    {&ContentPanels<Frame>::myButtonReplayVideo, FollowButton::Replay},
};

// Gives null both for an absent object and for one that has no Button, so callers need a single
// check.
Button* ButtonOn(SceneObject* object) { return object ? object->ComponentOf<Button>() : nullptr; }

// Shared body of the two CloseFollowPanel overloads. Turn is either Euler degrees or a quaternion
// and is passed on unconverted, so each picks its own AnimateRotation.
template <class Frame, class Turn>
void CloseTurning(ContentPanels<Frame>& panels, Turn turnedAway) {
  panels.HideFollowButtons();
  panels.ButtonsUpright();
  if (panels.myPanelVideoFollow) AnimateRotation(*panels.myPanelVideoFollow, turnedAway, 0.1);
  SlidePanel(panels.myPanelMenuUp, video_panels::kMenuHidden);
  SlidePanel(panels.myPanelVideo, video_panels::kVideoPanelHidden);
  SetShown(panels.myPanelVideoFollow, false);
  SetShown(panels.myFocusMarkerObject, true);
  SetShown(panels.myHomeButton, true);
}

}  // namespace

// The name is half of a listener's key, so adding and removing must both get it from here or the
// removal would not match.
const char* FollowButtonHandlerName(FollowButton button) {
  switch (button) {
    case FollowButton::Play:
      return "OnPlayVideoButtonClicked";
    case FollowButton::Pause:
      return "OnPauseVideoButtonClicked";
    case FollowButton::Cancel:
      return "OnCancelVideoButtonClicked";
    case FollowButton::Replay:
      return "OnReplayVideoButtonClicked";
  }
  // Reached only by a value outside the four enumerators. With no default case, compilers can warn
  // when a new button is left out.
  return "";
}

// Absent buttons stay in the array as null, so each loop over it checks before dereferencing.
template <class Frame>
std::array<SceneObject*, 5> ContentPanels<Frame>::ActionButtons() const {
  return {myWWWButton, myFBButton, myCallButton, myInfoButton, myPDFButton};
}

// Passing false leaves the home button as it is; it does not hide it.
template <class Frame>
void ContentPanels<Frame>::PanelsAway(bool showHomeButton) {
  SlidePanel(myPanelMenuUp, video_panels::kMenuHidden);
  SlidePanel(myPanelVideo, video_panels::kVideoPanelHidden);
  SlideFollowPanel(myPanelVideoFollow, video_panels::kFollowAway);
  if (showHomeButton) SetShown(myHomeButton, true);
}

template <class Frame>
void ContentPanels<Frame>::ButtonsUpright() {
  for (SceneObject* button : ActionButtons())
    if (button) AnimateRotation(*button, Vec3::Zero(), 0.1);
}

template <class Frame>
void ContentPanels<Frame>::HideFollowFrames() {
  SetShown(m_Follow, false);
  SetShown(m_FollowVertical, false);
}

template <class Frame>
void ContentPanels<Frame>::HideFollowButtons() {
  for (const auto& entry : kFollowButtons<Frame>) SetShown(this->*entry.object, false);
}

// The flag drops only when the parking really happens. Calls with follow off or without a cancel
// button leave it set, so a later call can still do the work.
template <class Frame>
void ContentPanels<Frame>::ParkFollowPanelOnce(bool followOn, SceneObject* previousPanel) {
  if (!followOn || !myButtonCancelVideo || !isActiveButtonCancelVideo) return;
  HideFollowFrames();
  // Both may be the same panel, since RaiseFollowPanel records myPanelVideoFollow as the last one;
  // it is then sent to the same place twice.
  SlideFollowPanel(previousPanel, video_panels::kFollowParked);
  SlideFollowPanel(myPanelVideoFollow, video_panels::kFollowParked);
  HideFollowButtons();
  isActiveButtonCancelVideo = false;
}

template <class Frame>
void ContentPanels<Frame>::ClearFollowPanel(SceneObject* previousPanel) {
  HideFollowFrames();
  SetShown(previousPanel, false);
  HideFollowButtons();
}

template <class Frame>
void ContentPanels<Frame>::SlideInForFollow(std::int32_t countMarker) {
  SetShown(myFocusMarkerObject, false);
  // With no image counted yet, only the scanning frame has been hidden and the panels stay where
  // they are.
  if (countMarker <= 0) return;
  SlidePanel(myPanelMenuUp, video_panels::kMenuShown);
  SlidePanel(myPanelVideo, video_panels::kVideoPanelShown);
  SlideFollowPanel(myPanelVideoFollow, video_panels::kFollowShown);
  // Turned directly, without a tween; ButtonsUpright undoes this by animating to zero rotation.
  for (SceneObject* button : ActionButtons())
    if (button) button->transform().Rotate(Vec3{0, 0, -90});
}

// Play gives way to pause, close and replay, as the content is taken to be running.
template <class Frame>
void ContentPanels<Frame>::RaiseFollowPanel(SceneObject*& previousPanel) {
  SetShown(myButtonPlayVideo, false);
  for (SceneObject* button : {myButtonPauseVideo, myButtonCancelVideo, myButtonReplayVideo}) SetShown(button, true);
  // Without a follow panel the caller's pointer keeps its earlier value.
  if (!myPanelVideoFollow) return;
  SetShown(myPanelVideoFollow, true);
  AnimateRotation(*myPanelVideoFollow, Vec3::Zero(), 0.4);
  // Written through the reference into the caller's own variable, for it to pass to
  // ClearFollowPanel later.
  previousPanel = myPanelVideoFollow;
}

template <class Frame>
void ContentPanels<Frame>::CloseFollowPanel(Vec3 turnedAwayEulerDegrees) {
  CloseTurning(*this, turnedAwayEulerDegrees);
}

template <class Frame>
void ContentPanels<Frame>::CloseFollowPanel(Quat turnedAway) {
  CloseTurning(*this, turnedAway);
}

// Buttons absent from the scene, or without a Button component, are skipped. Each listener holds
// its own copy of onClick, together with the button it stands for, so one callback can tell the
// four apart.
template <class Frame>
void ContentPanels<Frame>::ListenToFollowButtons(const void* owner,
                                                  std::function<void(FollowButton, SceneObject&)> onClick) {
  for (const auto& entry : kFollowButtons<Frame>) {
    Button* button = ButtonOn(this->*entry.object);
    if (!button) continue;
    button->clickListeners().Add({owner, FollowButtonHandlerName(entry.button)},
                                 [onClick, which = entry.button](SceneObject& clicked) { onClick(which, clicked); });
  }
}

// Must be given the same owner pointer as ListenToFollowButtons, since the key is made of that
// pointer and the handler name.
template <class Frame>
void ContentPanels<Frame>::StopListeningToFollowButtons(const void* owner) {
  for (const auto& entry : kFollowButtons<Frame>)
    if (Button* button = ButtonOn(this->*entry.object))
      button->clickListeners().Remove({owner, FollowButtonHandlerName(entry.button)});
}

// The member bodies are visible only in this source file, so these two lines produce the code
// others link to. A third Frame type needs a line here and an extern one in the header.
template struct ContentPanels<Surface>;
template struct ContentPanels<SceneObject>;

}  // namespace orvella
