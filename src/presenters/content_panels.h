#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "platform/engine/math.h"
#include "platform/ui/drawable_tween.h"

namespace orvella {

class SceneObject;
class Surface;

// The follow panel's buttons, for the presenter that hears their clicks.
enum class FollowButton { Play, Pause, Cancel, Replay };

// The camera view around content laid on a tracked image, as the video and
// slideshow presenters both have it: the menu, the content panel and the
// follow panel that keeps the content on the screen once the image is lost,
// with its two frames (Frame: video surfaces, or the slideshow's picture
// frames) and its play, pause, close and replay buttons; the action
// buttons; the count-down panel; the home button and the scanning frame.
// Scene fields, named as the scenes set them; any may be absent. Main
// thread; shows, hides and tweens are journaled by the engine.
template <class Frame>
struct ContentPanels {
  // Scene: panels and buttons.
  SceneObject* myPanelMenuUp = nullptr;
  SceneObject* myPanelVideo = nullptr;
  SceneObject* myPanelVideoFollow = nullptr;
  Frame* m_Follow = nullptr;
  Frame* m_FollowVertical = nullptr;
  SceneObject* myButtonPlayVideo = nullptr;
  SceneObject* myButtonPauseVideo = nullptr;
  SceneObject* myButtonCancelVideo = nullptr;
  SceneObject* myButtonReplayVideo = nullptr;
  SceneObject* myFBButton = nullptr;
  SceneObject* myWWWButton = nullptr;
  SceneObject* myCallButton = nullptr;
  SceneObject* myInfoButton = nullptr;
  SceneObject* myPDFButton = nullptr;
  ColorTween* myWWWColor = nullptr;
  SceneObject* myMessageStartInteration = nullptr;
  SceneObject* myHomeButton = nullptr;
  SceneObject* myFocusMarkerObject = nullptr;
  AlphaTween* myFocusMarker = nullptr;

  // The follow panel is still to be cleared once, on the first frame.
  bool isActiveButtonCancelVideo = true;

  // Web, social, call, information and PDF buttons.
  std::array<SceneObject*, 5> ActionButtons() const;

  // Menu and content panel hidden, follow panel away (and the home button
  // shown).
  void PanelsAway(bool showHomeButton = true);
  // The action buttons turn back upright.
  void ButtonsUpright();
  void HideFollowFrames();
  void HideFollowButtons();
  Frame* FollowFrameFor(bool portraitTarget) const { return portraitTarget ? m_FollowVertical : m_Follow; }

  // Once, on the first frame with follow on: the follow panel starts empty
  // and parked, the class's panel shown last (if any) too.
  void ParkFollowPanelOnce(bool followOn, SceneObject* previousPanel);
  // Content back on the image: the follow panel empty, the class's panel
  // shown last hidden.
  void ClearFollowPanel(SceneObject* previousPanel);
  // Following, in three steps around the frame the presenter shows: the
  // scanning frame hides and, once an image has been counted, the panels
  // slide in with the action buttons turned a quarter; then the follow
  // buttons show for content that plays and the follow panel turns upright
  // and becomes the class's panel shown last.
  void SlideInForFollow(std::int32_t countMarker);
  void RaiseFollowPanel(SceneObject*& previousPanel);
  // The close button's part for the camera view: follow buttons hidden,
  // action buttons upright, the follow panel turned away and hidden, the
  // panels gone, the scanning frame and the home button back.
  void CloseFollowPanel(Vec3 turnedAwayEulerDegrees);
  void CloseFollowPanel(Quat turnedAway);

  // Click listeners on the follow buttons under `owner`'s key, and off again.
  void ListenToFollowButtons(const void* owner, std::function<void(FollowButton, SceneObject&)> onClick);
  void StopListeningToFollowButtons(const void* owner);
};

// The name each follow button's click listener goes by.
const char* FollowButtonHandlerName(FollowButton button);

extern template struct ContentPanels<Surface>;
extern template struct ContentPanels<SceneObject>;

}  // namespace orvella
