/*
 * Connects the six action buttons to their actions, most of them pages in one web view, and moves
 * the menu panels as the image is found and lost. ConnectForData stores the record and its links;
 * a press sends a statistic and, except for a call, goes through OpenPage, which loads the link
 * after the video presenter has been told. A page error that closes the page, the isGoAR message
 * and a close request all end in GiveCameraViewBack. Start looks up the presenter and the
 * statistics service that the handlers use, and OnDestroyed takes the listeners off again.
 */
#include "presenters/video_menu/menu_video_controller.h"

#include <utility>

#include "platform/ar/image_target.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/media/surface.h"
#include "platform/ui/button.h"
#include "platform/web/web_view.h"
#include "presenters/action_bar/action_browser.h"
#include "presenters/action_bar/action_page_address.h"
#include "presenters/action_bar/action_page_error.h"
#include "presenters/action_bar/record_action_values.h"
#include "presenters/video/cloud_reco_trackable_event_handler.h"
#include "presenters/video/video_panels.h"
#include "recognition/cloud_reco_event_handler.h"
#include "services/web_services_for_world.h"
#include "shell/web_bridge/page_message_table.h"
#include "shell/web_bridge/page_web_view.h"

namespace orvella {

namespace {

using ActionPage = CloudRecoTrackableEventHandler::ActionPage;

// Pointers to members let Start and OnDestroyed walk one table. The name, together with the menu's
// address, is the key under which a listener is added and removed, so both must use the same row.
struct ButtonHandler {
  SceneObject* MenuVideoController::*button;
  const char* name;
  void (MenuVideoController::*handler)(SceneObject*);
};

constexpr ButtonHandler kButtonHandlers[] = {
    {&MenuVideoController::myFBButton, "OnFBButtonClicked", &MenuVideoController::OnFBButtonClicked},
    {&MenuVideoController::myWWWButton, "OnWWWButtonClicked", &MenuVideoController::OnWWWButtonClicked},
    {&MenuVideoController::myCallButton, "OnCallButtonClicked", &MenuVideoController::OnCallButtonClicked},
    {&MenuVideoController::myInfoButton, "OnInfoButtonClicked", &MenuVideoController::OnInfoButtonClicked},
    {&MenuVideoController::myPDFButton, "OnPDFButtonClicked", &MenuVideoController::OnPDFButtonClicked},
    {&MenuVideoController::myPlayButton, "OnPlayButtonClicked", &MenuVideoController::OnPlayButtonClicked},
};

Button* ButtonOn(SceneObject* object) { return object ? object->ComponentOf<Button>() : nullptr; }

// The steps of a page press after its statistic and count-down: a link that
// names no page opens nothing; otherwise the presenter gives way and the page opens.
void OpenPage(MenuVideoController& menu, ActionPage page, const std::string& link, bool enableToolbar,
              bool toolbarUp) {
  // Tested first, so that a press without a page neither builds a view nor disturbs the video.
  if (!NamesAPage(link)) return;
  if (!menu.webView) menu.CreateWebViewInstance();
  if (menu.trackable2D) menu.trackable2D->OpenActionPage(page);
  WebView& view = *menu.webView;
  // One view serves all the pages, so the toolbar settings of the page before have to be replaced
  // at each opening.
  view.SetToolbar(enableToolbar, false, toolbarUp, false);
  view.Load(ActionPageAddress(link));
  ShowPage(view);
}

}  // namespace

void MenuVideoController::Start() {
  wsManager.emplace(WebServicesManagerFor(world()));
  const Scene& scene = sceneObject().scene();
  trackable2D = scene.FindComponent<CloudRecoTrackableEventHandler>();
  cloudrecoeventhandlerforerrormessage = scene.FindComponent<CloudRecoEventHandler>();
  CreateWebViewInstance();
  trackingComponent_ = sceneObject().ComponentOf<ImageTarget>();
  if (trackingComponent_) trackingComponent_->AddStateListener(*this);
  // A button missing from the scene, or without a Button component, is passed over. The listeners
  // capture this as a plain pointer, which is why OnDestroyed has to remove them.
  for (const ButtonHandler& b : kButtonHandlers)
    if (Button* button = ButtonOn(this->*b.button))
      button->clickListeners().Add({this, b.name}, [this, handler = b.handler](SceneObject& clicked) {
        (this->*handler)(&clicked);
      });
}

void MenuVideoController::OnDestroyed() {
  for (const ButtonHandler& b : kButtonHandlers)
    if (Button* button = ButtonOn(this->*b.button)) button->clickListeners().Remove({this, b.name});
  if (trackingComponent_) trackingComponent_->RemoveStateListener(*this);
}

void MenuVideoController::Update() {
  // Repeated while a download lasts, so a menu that a sighting slid in goes out again.
  if (trackable2D && trackable2D->Downloading()) SlideMenuOut();
}

void MenuVideoController::CreateWebViewInstance() {
  webView = &CreateActionBrowser(sceneObject().scene(), *this);
}

void MenuVideoController::ConnectForData(std::shared_ptr<const Marker> buttons) {
  // The record is stored first because IsLinkTarget reads it. A null record must not be passed,
  // since it is dereferenced right after.
  record_ = std::move(buttons);
  if (IsLinkTarget() && trackable2D) trackable2D->isLinkOnly = true;
  TakeActionBarValues(*record_, *this, pdfLink);
}

bool MenuVideoController::IsLinkTarget() const { return record_ && record_->Id == "LINK"; }

void MenuVideoController::ReportInteraction() {
  if (wsManager) wsManager->SendStatisticalData2WS("interazioni", UniqueTargetId, "", "1", "", "", "", "");
}

void MenuVideoController::OnFBButtonClicked(SceneObject* /*button*/) {
  ReportInteraction();
  // The count-down ends even if the link names no page, because OpenPage makes that test later.
  if (trackable2D) trackable2D->CancelTimerInteraction();
  OpenPage(*this, ActionPage::Social, facebookLink, facebookEnableToolbar, facebookToolbarUp);
}

void MenuVideoController::OnWWWButtonClicked(SceneObject* /*button*/) {
  ReportInteraction();
  if (trackable2D) trackable2D->CancelTimerInteraction();
  // nnn starts at 0, so the first opening logs 1; the automatic opening of a LINK target counts as
  // well.
  log().Write("INTERAZIONE CHIAMATA VOLTE: " + std::to_string(++nnn));
  OpenPage(*this, ActionPage::Web, wwwLink, wwwEnableToolbar, wwwToolbarUp);
}

void MenuVideoController::OnCallButtonClicked(SceneObject* /*button*/) {
  ReportInteraction();
  // A call needs no page, so the web view stays out of it; without a presenter only the statistic
  // is sent.
  if (trackable2D) trackable2D->CallNumber(callPhoneNumber);
}

void MenuVideoController::OnInfoButtonClicked(SceneObject* /*button*/) {
  ReportInteraction();
  OpenPage(*this, ActionPage::Info, infoLink, infoEnableToolbar, infoToolbarUp);
}

void MenuVideoController::OnPDFButtonClicked(SceneObject* /*button*/) {
  ReportInteraction();
  OpenPage(*this, ActionPage::Pdf, pdfLink, pdfEnableToolbar, pdfToolbarUp);
}

void MenuVideoController::OnPlayButtonClicked(SceneObject* /*button*/) {
  ReportInteraction();
  OpenPage(*this, ActionPage::Play, playLink, playEnableToolbar, playToolbarUp);
}

void MenuVideoController::OnTrackingStateChanged(TrackingState /*previous*/, TrackingState current) {
  // There is no gate here as in the video presenter: a change between two found states runs
  // OnTrackingFound again.
  if (IsFound(current)) {
    mShowGUIButton = true;
    OnTrackingFound();
  } else {
    mShowGUIButton = false;
    OnTrackingLost();
  }
}

void MenuVideoController::OnTrackingFound() {
  mHasBeenFound = true;
  mLostTracking = false;
  // Repeated finds come through here, and the open-browser test keeps them from loading the site
  // again over an open page.
  if (IsLinkTarget() && trackable2D && !trackable2D->isBrowserStillOpened) OnWWWButtonClicked(myWWWButton);
  SlideMenuIn();
}

void MenuVideoController::OnTrackingLost() {
  mLostTracking = true;
  mSecondsSinceLost = 0;
  // With follow mode on, the menu stays where it is after the loss.
  if (trackable2D && trackable2D->EnableVideoFollow) return;
  SlideMenuOut();
}

void MenuVideoController::SlideMenuIn() {
  SlidePanel(myPanelMenuUp, video_panels::kMenuShown);
  SlidePanel(myPanel2D, video_panels::kVideoPanelShown);
}

void MenuVideoController::SlideMenuOut() {
  SlidePanel(myPanelMenuUp, video_panels::kMenuHidden);
  SlidePanel(myPanel2D, video_panels::kVideoPanelHidden);
}

void MenuVideoController::SlidePanelsBack() {
  SlideMenuOut();
  SlideFollowPanel(myPanelVideoFollow, video_panels::kFollowAway);
}

// Last, the presenter: the sighting that listening again may bring comes
// after the surfaces went.
void MenuVideoController::GiveCameraViewBack(WebView& view, bool hideTargetSurfaces) {
  HideToolbar(view, false);
  SlidePanelsBack();
  if (trackable2D) trackable2D->HideFollowFrames();
  if (hideTargetSurfaces) HideTargetSurfaces();
  ShowGuideAndHome();
  if (trackable2D) trackable2D->OnActionPageClosed();
}

void MenuVideoController::ShowGuideAndHome() {
  if (!trackable2D) return;
  SetShown(trackable2D->myFocusMarkerObject, true);
  SetShown(trackable2D->myHomeButton, true);
}

// The surfaces a page press may leave showing the video on the image.
void MenuVideoController::HideTargetSurfaces() {
  if (!trackable2D) return;
  for (Surface* surface : {trackable2D->m_Video, trackable2D->m_VideoVertical, trackable2D->m_VideoVerticalCurved,
                           trackable2D->m_VideoCurved, trackable2D->m_VideoVerticalShield, trackable2D->m_VideoCircle,
                           trackable2D->m_VideoSquare})
    SetShown(surface, false);
}

void MenuVideoController::OnPageError(WebView& view, int code, const std::string& message) {
  // A page that an error took off the screen is closed for the camera view;
  // the error panel stays up on its own.
  if (AnswerActionPageError(log(), view, code, message, cloudrecoeventhandlerforerrormessage))
    GiveCameraViewBack(view, true);
}

void MenuVideoController::OnMessageReceived(WebView& view, const WebViewMessage& message) {
  log().Write("SONO IN webView.OnMessageReceived");
  PageMessageTable table;
  // A further page message needs its handler entered here, before Dispatch.
  table.OnFlag("isGoAR", [this](WebView& sender) { OnIsGoAR(sender); });
  table.Dispatch(view, message, log());
}

void MenuVideoController::OnIsGoAR(WebView& view) {
  log().Write("SONO IN isGoAR");
  // The view is hidden, not closed, so webView is kept and the next press loads into it.
  HidePage(view);
  view.ClearCache();
  // The surfaces are hidden only for a target with a player: a 2D record with m_srcVideo set gives
  // true, a LINK record gives false.
  GiveCameraViewBack(view, !IsLinkTarget() && trackable2D && trackable2D->m_srcVideo);
}

bool MenuVideoController::OnShouldClose(WebView& view) {
  HidePage(view);
  // The view is still used here, and only afterwards is webView dropped. The comparison that
  // follows means that closing some other view does not lose the current one.
  GiveCameraViewBack(view, true);
  // The view goes once it has closed; the next press builds another.
  if (&view == webView) webView = nullptr;
  return true;
}

}  // namespace orvella
