#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ar/tracking_state.h"
#include "platform/engine/component.h"
#include "recognition/marker.h"
#include "services/web_services_manager.h"

namespace orvella {

class CloudRecoEventHandler;
class CloudRecoTrackableEventHandler;
class SceneObject;
class ImageTarget;
class LayoutRect;
class WebView;
struct WebViewMessage;

// The video menu beside the video presenter: it holds the action links of
// the current "2D" or "LINK" target, opens their pages in its own web view,
// slides the target's menu panels in and out as the image is found and lost,
// opens the web site of a "LINK" target as soon as it is framed, and answers
// the web view's page errors, messages and requests to close.
class MenuVideoController : public Component, public TrackingStateListener {
 public:
  // Scene.
  SceneObject* myPanelMenuUp = nullptr;
  SceneObject* myPanel2D = nullptr;
  SceneObject* myPanelVideoFollow = nullptr;
  SceneObject* myFBButton = nullptr;
  SceneObject* myWWWButton = nullptr;
  SceneObject* myCallButton = nullptr;
  SceneObject* myInfoButton = nullptr;
  SceneObject* myPDFButton = nullptr;
  SceneObject* myPlayButton = nullptr;
  LayoutRect* rectMenu = nullptr;  // pages of this menu always take the whole screen

  // Links and their toolbar flags: written by the recognition controller
  // with "#inApp", then by ConnectForData with the record's bare values.
  std::string facebookLink;
  bool facebookEnableToolbar = false;
  bool facebookToolbarUp = false;
  std::string wwwLink;
  bool wwwOpenNativeBrowser = false;  // kept, not read: the site opens in the web view
  bool wwwEnableToolbar = false;
  bool wwwToolbarUp = false;
  std::string callPhoneNumber;
  std::string infoLink;
  bool infoEnableToolbar = false;
  bool infoToolbarUp = false;
  std::string pdfLink;
  bool pdfEnableToolbar = false;
  bool pdfToolbarUp = false;
  std::string playLink;
  bool playEnableToolbar = false;
  bool playToolbarUp = false;

  // The current target, written by the recognition controller.
  std::string TargetName;
  std::string UniqueTargetId;

  // Run-time state.
  WebView* webView = nullptr;  // none until created, and again after the user closed it
  CloudRecoTrackableEventHandler* trackable2D = nullptr;
  CloudRecoEventHandler* cloudrecoeventhandlerforerrormessage = nullptr;
  std::optional<WebServicesManager> wsManager;
  std::int32_t nnn = 0;  // presses of the web button
  bool mHasBeenFound = false;
  bool mLostTracking = false;
  float mSecondsSinceLost = 0;
  bool mShowGUIButton = false;

  void Start() override;
  void Update() override;
  void OnDestroyed() override;

  // From the recognition controller, for every "2D" and "LINK" result.
  void ConnectForData(std::shared_ptr<const Marker> buttons);
  // The record of the last ConnectForData.
  const std::shared_ptr<const Marker>& connectedRecord() const { return record_; }

  // Action buttons; the video presenter's count-down presses the first two.
  void OnFBButtonClicked(SceneObject* button);
  void OnWWWButtonClicked(SceneObject* button);
  void OnCallButtonClicked(SceneObject* button);
  void OnInfoButtonClicked(SceneObject* button);
  void OnPDFButtonClicked(SceneObject* button);
  void OnPlayButtonClicked(SceneObject* button);

  void OnTrackingStateChanged(TrackingState previous, TrackingState current) override;

  // A full-screen web view with this menu's handlers; a page press makes one
  // when there is none.
  void CreateWebViewInstance();

  // Web view events.
  void OnPageError(WebView& view, int code, const std::string& message);
  void OnMessageReceived(WebView& view, const WebViewMessage& message);
  bool OnShouldClose(WebView& view);

 private:
  bool IsLinkTarget() const;
  void ReportInteraction();
  void OnTrackingFound();
  void OnTrackingLost();
  void SlideMenuIn();
  void SlideMenuOut();
  // What closing a page puts back: the toolbar hidden, the menu and follow
  // panels out of view, the follow surfaces (and, when asked, the video
  // surfaces) hidden, the framing guide and the home button, and the
  // presenter scanning again.
  void GiveCameraViewBack(WebView& view, bool hideTargetSurfaces);
  void SlidePanelsBack();
  void ShowGuideAndHome();
  void HideTargetSurfaces();
  void OnIsGoAR(WebView& view);

  std::shared_ptr<const Marker> record_;
  ImageTarget* trackingComponent_ = nullptr;
};

}  // namespace orvella
