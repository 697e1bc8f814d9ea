/*
 * Runs the camera view's menu: it answers its buttons and page messages, opens web pages and sees
 * photo and video captures through. Downloaded settings land in copies_ and raise isXMLUpdated_;
 * the next Update copies them into the public fields. Update also picks up the countdown flags,
 * which is where captures really begin, so a button tap just prepares the screen. Start must run
 * before reports can be sent, since it fills wsManager. The listeners added on enabling and in
 * RegisterButtons are taken off again on disabling and destruction.
 */
#include "shell/camera_menu/menu_fixed_controller.h"

#include "platform/ar/tracking_engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/media/screenshot_album.h"
#include "platform/net/bundle_cache.h"
#include "platform/ui/animate.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_camera.h"
#include "platform/web/web_view.h"
#include "services/web_services_for_world.h"
#include "shell/camera_menu/camera_menu_messages.h"
#include "shell/camera_menu/location_start.h"
#include "shell/camera_menu/one_shot_sound.h"
#include "shell/capture/photo_parameters.h"
#include "shell/capture/video_natrec_controller.h"
#include "shell/settings/media_folder.h"
#include "shell/web_bridge/page_web_view.h"

namespace orvella {

namespace {

constexpr const char* kHideMessage = "HideMessage";
constexpr double kTorchDelay = 1;
constexpr double kTorchSettle = 0.001;
constexpr double kResetNoticeSeconds = 4;

// Where the panels slide (local UI positions), with their seconds of
// movement and of delay.
constexpr Vec3 kSliderShown{374, -114, 0};
constexpr Vec3 kSliderAway{-300, -114, 0};
constexpr Vec3 kCameraVideoSliderShown{-4, 1943, 0};
constexpr Vec3 kCameraSliderAway{-4, 450, 0};
constexpr Vec3 kResetNoticeShown{-49, 324, 0};
constexpr Vec3 kResetNoticeAway{692, 287, 0};

// Ties a scene object, held as a pointer to member so that the table can be constant, to its
// handler. The name forms the listener key together with the menu, and the same key takes the
// listener off again.
struct ButtonHandler {
  SceneObject* MenuFixedController::*button;
  const char* name;
  void (MenuFixedController::*handler)();
};

// Both RegisterButtons and UnregisterButtons walk this table, so a row added here is covered on
// both sides. Rows may share a handler, as the two that close the main menu do.
constexpr ButtonHandler kButtonHandlers[] = {
    {&MenuFixedController::myFlashLightButton, "OnFlashLightButtonClicked",
     &MenuFixedController::OnFlashLightButtonClicked},
    {&MenuFixedController::myMainMenuButtonUP, "OnMainMenuButtonClicked", &MenuFixedController::OnMainMenuButtonClicked},
    {&MenuFixedController::myCloseMenuHiddenButton, "OnCloseMainMenuButtonClicked",
     &MenuFixedController::OnCloseMainMenuButtonClicked},
    {&MenuFixedController::myCloseMenuButton, "OnCloseMainMenuButtonClicked",
     &MenuFixedController::OnCloseMainMenuButtonClicked},
    {&MenuFixedController::myCloseCameraMenuHiddenButton, "OnCloseCameraMenuButtonClicked",
     &MenuFixedController::OnCloseCameraMenuButtonClicked},
    {&MenuFixedController::myHomeButtonSlider, "OnHomeMenuButtonClicked", &MenuFixedController::OnHomeMenuButtonClicked},
    {&MenuFixedController::myGoPlacementButtonDOWN, "OnGoToGroundButtonClicked",
     &MenuFixedController::OnGoToGroundButtonClicked},
    {&MenuFixedController::myCameraMenuButtonDOWN, "OnCameraMenuButtonClicked",
     &MenuFixedController::OnCameraMenuButtonClicked},
    {&MenuFixedController::myVideoRECOffButton, "OnVideoRECOffButtonClicked",
     &MenuFixedController::OnVideoRECOffButtonClicked},
    {&MenuFixedController::myIstruzioniButton, "OnIstruzioniButtonClicked",
     &MenuFixedController::OnIstruzioniButtonClicked},
    {&MenuFixedController::myClosePageControlButton, "OnClosePageControlButtonClicked",
     &MenuFixedController::OnClosePageControlButtonClicked},
    {&MenuFixedController::myInfoButton, "OnInfoButtonClicked", &MenuFixedController::OnInfoButtonClicked},
    {&MenuFixedController::myMarkerButton, "OnMarkerButtonClicked", &MenuFixedController::OnMarkerButtonClicked},
    {&MenuFixedController::myPrivacyButton, "OnPrivacyButtonClicked", &MenuFixedController::OnPrivacyButtonClicked},
    {&MenuFixedController::myResetAppButton, "OnResetAppButtonClicked", &MenuFixedController::OnResetAppButtonClicked},
};

Button* ButtonOn(SceneObject* object) { return object ? object->ComponentOf<Button>() : nullptr; }

}  // namespace

// The message tables are built while this object is still under construction; their replies keep a
// reference to it and read its fields later, when messages arrive.
MenuFixedController::MenuFixedController(const std::string& baseUrl)
    : fetcher(*this, baseUrl, PathForMedia, [this](const std::vector<Setting>& entries) {
        // Or-ed in, so a document that yields false cannot wipe out a change that is still waiting
        // for Update.
        isXMLUpdated_ |= TakeOverForCameraMenu(entries, copies_, log());
      }),
      mainPage_(MainPageMessages(*this)),
      slideInMenu_(SlideInMenuMessages(*this)) {}

void MenuFixedController::Start() {
  // The report object comes first because registerDevice goes through it. The location task runs
  // alongside, so registration does not wait for a fix.
  wsManager.emplace(WebServicesManagerFor(world()));
  shake.Start(world().device().acceleration());
  StartTask(StartLocationForStatistics(world()));
  wsManager->SendStatisticalData2WS("registerDevice");

  uiCamera_ = sceneObject().ComponentOf<UiCamera>();
  SetShown(myFlashLightButton, true);
  SetShown(myFlashLightButtonOFF, false);
  SetShown(MyFlashLightOn, false);
  SetShown(MyFlashLightOff, true);
  SetShown(myCountDown, false);
  SetShown(myVideoRECButton, true);
  SetShown(myVideoRECOffButton, false);

  if (!webView) NewWebView();
  if (myWebMenuSlider)
    myWebMenuSlider->AddMessageHandler(
        [this](WebView& view, const WebViewMessage& message) { slideInMenu_.Dispatch(view, message, log()); });
  RegisterButtons();
  fetcher.ScheduleFetches();
}

void MenuFixedController::OnEnabled() {
  // The listener list belongs to the world, not to this menu, so OnDisabled must remove this entry
  // under the same key or a saved photo would still call in here.
  ScreenshotSavedListeners(world()).Add({this, "OnScreenshotSaved"},
                                        [this](const std::string& path) { OnScreenshotSaved(path); });
}

void MenuFixedController::OnDisabled() {
  ScreenshotSavedListeners(world()).Remove({this, "OnScreenshotSaved"});
  DeleteMediaFolder(world(), PathForMedia);
}

void MenuFixedController::OnDestroyed() { UnregisterButtons(); }

// The argument is ignored: the cache is emptied on gaining focus as well as on losing it.
void MenuFixedController::OnFocusChanged(bool) { BundleCache::Of(world()).Clear(); }

void MenuFixedController::RegisterButtons() {
  for (const ButtonHandler& b : kButtonHandlers)
    if (Button* button = ButtonOn(this->*b.button))
      button->clickListeners().Add({this, b.name}, [this, handler = b.handler](SceneObject&) { (this->*handler)(); });
}

void MenuFixedController::UnregisterButtons() {
  for (const ButtonHandler& b : kButtonHandlers)
    if (Button* button = ButtonOn(this->*b.button)) button->clickListeners().Remove({this, b.name});
}

WebView& MenuFixedController::NewWebView() {
  // webView moves to the new view at once, so replies that act on the current view no longer reach
  // the one before.
  webView = &CreatePageWebView(sceneObject().scene(), {.doneButtonText = "Close", .menuRect = rectMenu});
  webView->AddMessageHandler(
      [this](WebView& view, const WebViewMessage& message) { mainPage_.Dispatch(view, message, log()); });
  webView->AddShouldCloseHandler([](WebView& view) {
    HideToolbar(view);
    HidePage(view);
    // False refuses the close: the page is merely hidden, and webView can be used for the next
    // page.
    return false;
  });
  return *webView;
}

void MenuFixedController::Update() {
  // Settings are applied before the automatic home page is considered, so a page address that has
  // just arrived can open in this same frame.
  if (isXMLUpdated_) {
    ApplyDownloadedCopies();
    isXMLUpdated_ = false;
  }
  OpenAutomaticHomePage();
  if (myClosePageControlToggle) {
    const std::string hidePage = world().prefs().Read(HidePageKey());
    // Any saved value but "FALSE" and the empty string turns the toggle on. Reading it here each
    // frame keeps the toggle equal to what OnClosePageControlButtonClicked saved.
    myClosePageControlToggle->Set(hidePage != "FALSE" && !hidePage.empty());
  }
  TakeQueuedCaptures();
  DetectShake();
  const Device& device = world().device();
  // Letting go of either key ends the app; the cache is emptied first, before the device is told
  // to quit.
  if (device.KeyReleased(Key::Back) || device.KeyReleased(Key::Menu)) {
    BundleCache::Of(world()).Clear();
    world().device().Quit();
  }
}

void MenuFixedController::ApplyDownloadedCopies() {
  // All at once: a preset value no document gave yet takes the copy's start value.
  PathForMedia = copies_.pathForMedia;
  AppName = copies_.appName;
  HomePageMenuURL = copies_.homePageMenuURL;
  HomePageMenuEnableToolbar = copies_.homePageMenuEnableToolbar;
  HomePageMenuToolbarUp = copies_.homePageMenuToolbarUp;
  markerARLink = copies_.markerARURL.value_or("");
  infoLink = copies_.infoURL.value_or("");
  InfoEnableToolbar = copies_.infoEnableToolbar;
  InfoToolbarUp = copies_.infoToolbarUp;
  privacyLink = copies_.privacyURL.value_or("");
  PrivacyEnableToolbar = copies_.privacyEnableToolbar;
  PrivacyToolbarUp = copies_.privacyToolbarUp;
  HomePageToOpen = copies_.homePageURL.value_or("");
  HomePageEnableToolbar = copies_.homePageEnableToolbar;
  HomePageToolbarUp = copies_.homePageToolbarUp;
  HomePageEnabled = copies_.homePageEnabled;
  PlacementKeyword3DModelURL = copies_.placementKeyword3DModelURL;
  PhotoVideoURL = copies_.photoVideoURL;
  SharePhotoVideoURL = copies_.sharePhotoVideoURL;
  PlacementPageURL = copies_.placementPageURL;
  MenuSliderURL = copies_.menuSliderURL;
}

void MenuFixedController::OpenAutomaticHomePage() {
  if (!HomePageEnabled || countBrowser != 0) return;
  // Set before the checks below, so the one automatic opening counts as used even when there is no
  // address or view.
  countBrowser = 1;
  if (HomePageToOpen.empty() || !webView) return;
  webView->SetToolbar(HomePageEnableToolbar, false, HomePageToolbarUp, false);
  webView->Load(HomePageToOpen);
  ShowPage(*webView);
}

void MenuFixedController::TakeQueuedCaptures() {
  if (countDownDone) {
    // Cleared first so that the next frame does not take a second photo. The countdown is hidden
    // before the screenshot task starts, to keep it out of the picture.
    countDownDone = false;
    SetShown(myCountDown, false);
    PlaySoundOneShot(myShutterCameraSound);
    StartTask(SaveScreenshot(world(), PhotoOfTheView()));
  }
  if (countDownVideoDone) {
    countDownVideoDone = false;
    SetShown(myCountDownVideo, false);
    SetShown(myVideoRECOffButton, true);
    if (videoRecording) videoRecording->BeginRecording();
    RecordOn = true;
  }
}

void MenuFixedController::DetectShake() {
  if (!shake.Shaken(world().device().acceleration())) return;
  PlaySoundOneShot(myResetPageControlSound);
  isInfoDeviceEnabled = !isInfoDeviceEnabled;
  SetShown(infoDevice, isInfoDeviceEnabled);
}

void MenuFixedController::SetShown(SceneObject* object, bool shown) {
  if (object) object->SetActiveFlag(shown);
}

void MenuFixedController::SetBottomButtonsShown(bool shown) {
  SetShown(myGoPlacementButtonDOWN, shown);
  SetShown(myCameraMenuButtonDOWN, shown);
  SetShown(myFlashLightButton, shown);
}

void MenuFixedController::SetUiInput(bool on) {
  if (uiCamera_) uiCamera_->SetInput(on);
}

void MenuFixedController::UseMenuArea(WebView& view, float offset) { UseMenuAreaFrame(view, rectMenu, offset); }

void MenuFixedController::PlaySoundOneShot(const std::shared_ptr<const AudioClip>& clip) {
  orvella::PlaySoundOneShot(sceneObject().scene(), clip);
}

void MenuFixedController::OnFlashLightButtonClicked() {
  // The task gets the new state before the field flips: with lightOn false it receives true, and
  // then lightOn becomes true as well.
  StartTask(SwitchTorch(!lightOn));
  lightOn = !lightOn;
  SetShown(MyFlashLightOn, lightOn);
  SetShown(MyFlashLightOff, !lightOn);
}

// The icon changes at once; the torch follows a second later.
Task MenuFixedController::SwitchTorch(bool on) {
  // Each tap runs its own task with its own value, so a quick on and off reaches the torch as two
  // commands, a second after each tap.
  co_await WaitSeconds{kTorchDelay};
  world().Require<TrackingEngine>().camera().SetTorch(on);
  co_await WaitSeconds{kTorchSettle};
}

void MenuFixedController::OnMainMenuButtonClicked() {
  if (myWebMenuSlider) {
    myWebMenuSlider->Load(MenuSliderURL);
    StartTask(ShowSliderWhenLoaded());
  }
  SetBottomButtonsShown(false);
}

Task MenuFixedController::ShowSliderWhenLoaded() {
  // Copied into the task, so the wait and the showing concern the view that was loaded even if the
  // field changes meanwhile.
  WebView* slider = myWebMenuSlider;
  co_await WaitUntilTrue{[slider] { return !slider->loading(); }};
  ShowPage(*slider);
  if (myMainMenuSliderObject) AnimatePosition(*myMainMenuSliderObject, kSliderShown, 0.2, 0.5);
}

void MenuFixedController::OnCloseMainMenuButtonClicked() { CloseSlideInMenu(); }

void MenuFixedController::CloseSlideInMenu() {
  if (myMainMenuSliderObject) AnimatePosition(*myMainMenuSliderObject, kSliderAway, 0.1, 0.4);
  if (myWebMenuSlider) HidePage(*myWebMenuSlider);
  SetBottomButtonsShown(true);
}

void MenuFixedController::OnCloseCameraMenuButtonClicked() {
  // Brings back the buttons and the marker that the two camera openings hide, and the UI input
  // that OnCameraMenuButtonClicked turns off; myMessageStartInteraction stays hidden.
  if (myMenuCameraSliderObject) AnimatePosition(*myMenuCameraSliderObject, kCameraSliderAway, 0.1, 0.5);
  SetShown(myVideoRECOffButton, false);
  SetBottomButtonsShown(true);
  SetShown(myMainMenuButtonUP, true);
  SetShown(myFocusMarker, true);
  world().ClassState<Shared>().isMenuCameraOn = false;
  SetUiInput(true);
}

void MenuFixedController::OnHomeMenuButtonClicked() {
  // ShowHomeMenuPage does not check the address, so the test is here, before a new view is made
  // for nothing.
  if (!HomePageMenuURL.empty()) ShowHomeMenuPage(NewWebView());
}

void MenuFixedController::ShowHomeMenuPage(WebView& view) {
  view.SetToolbar(HomePageMenuEnableToolbar, false, HomePageMenuToolbarUp, false);
  view.Load(HomePageMenuURL);
  UseFullScreenFrame(view);
  ShowPage(view);
}

void MenuFixedController::OpenFullScreenPage(const std::string& link, bool enableToolbar, bool toolbarUp) {
  // Tested before MainWebView is called, so an empty link leaves the view and its toolbar alone.
  if (link.empty()) return;
  WebView& view = MainWebView();
  view.SetToolbar(enableToolbar, false, toolbarUp, false);
  view.Load(link);
  UseFullScreenFrame(view);
  ShowPage(view);
}

void MenuFixedController::OnHomeButtonClicked() {
  if (HomePageToOpen.empty()) return;
  WebView& view = NewWebView();
  view.Load(HomePageToOpen);
  UseFullScreenFrame(view);
  ShowPage(view);
}

void MenuFixedController::OnIstruzioniButtonClicked() {
  if (istruzioniLink.empty() || !webView) return;
  webView->SetToolbar(true, false, true, false);
  webView->Load(istruzioniLink);
  ShowPage(*webView);
}

void MenuFixedController::OnGoToGroundButtonClicked() {
  // Reads copies_ directly, so a newly downloaded address counts even before Update has moved it
  // to PlacementPageURL.
  if (copies_.placementPageURL.empty()) return;
  WebView& view = NewWebView();
  UseMenuArea(view, 100);
  view.Load(copies_.placementPageURL);
  ShowPage(view);
}

void MenuFixedController::OnCameraMenuButtonClicked() {
  // Must come before the hiding below: with no page to show, nothing would send the message that
  // brings the buttons back.
  if (PhotoVideoURL.empty()) return;
  SetShown(myMainMenuButtonUP, false);
  SetBottomButtonsShown(false);
  SetShown(myMessageStartInteraction, false);
  SetShown(myFocusMarker, false);
  world().ClassState<Shared>().isMenuCameraOn = true;
  SetUiInput(false);
  WebView& view = NewWebView();
  // Forgets the last captures, so that shareMedia on this page has just what is taken from now on.
  photoPath.clear();
  VideoNATRECController::videoPath(world()).clear();
  UseMenuArea(view, 100);
  view.Load(PhotoVideoURL);
  ShowPage(view);
}

void MenuFixedController::OnCameraMenuVideoButtonClicked() {
  if (myMenuCameraVideoSliderObject) AnimatePosition(*myMenuCameraVideoSliderObject, kCameraVideoSliderShown, 0.3, 1);
  SetShown(myMainMenuButtonUP, false);
  SetBottomButtonsShown(false);
  SetShown(myMessageStartInteraction, false);
  SetShown(myFocusMarker, false);
  world().ClassState<Shared>().isMenuCameraOn = true;
}

void MenuFixedController::OnClosePageControlButtonClicked() {
  if (!myClosePageControlToggle) return;
  world().prefs().Write(HidePageKey(), myClosePageControlToggle->isOn() ? "TRUE" : "FALSE");
}

void MenuFixedController::OnVideoRECButtonClicked() {
  // The last flag argument, recVideo, is the one that is not empty, so the report carries the
  // recording flag. The test is needed because wsManager is filled in Start.
  if (wsManager) wsManager->SendStatisticalData2WS("captureVideo", UniqueTargetId, "", "", "", "", "", "1");
  world().ClassState<Shared>().isMenuCameraOn = false;
  SetShown(myGoPlacementButtonDOWN, false);
  SetShown(myVideoRECOffButton, false);
  SetShown(myMessageStartInteraction, false);
  // Recording has not begun yet: TakeQueuedCaptures starts it once countDownVideoDone is set, and
  // shows the stop button then.
  SetShown(myCountDownVideo, true);
}

void MenuFixedController::OnVideoRECOffButtonClicked() {
  videoRecOffButtonClicked = true;
  if (videoRecording) videoRecording->StopRecording();
  RecordOn = false;
  SetShown(myVideoRECOffButton, false);
  SetShown(myMenus, true);
  SetShown(myMainMenuSliderObject, true);
  if (myWebMenuSlider) HidePage(*myWebMenuSlider);
  SetShown(myMainMenuButtonUP, true);
  SetBottomButtonsShown(true);
  SetShown(myFocusMarker, true);
}

void MenuFixedController::OnScreenshotSaved(const std::string& path) {
  // Here the photo flag is the one that is not empty, in fifth place among the six.
  if (wsManager) wsManager->SendStatisticalData2WS("capturePhoto", UniqueTargetId, "", "", "", "", "1", "");
  photoPath = path;
  // Reverses the takePhoto reply, which showed the logo and hid the menus.
  SetShown(myLogoPhoto, false);
  SetShown(myMenus, true);
  SetShown(myMessageStartInteraction, false);
  world().ClassState<Shared>().isMenuCameraOn = true;
  SetUiInput(true);
  SetShown(myMainMenuSliderObject, true);
  if (myWebMenuSlider) HidePage(*myWebMenuSlider);
  SetShown(myMainMenuButtonUP, true);
  SetBottomButtonsShown(true);
  SetShown(myFocusMarker, true);
}

void MenuFixedController::ResetApp() {
  if (myMainMenuSliderObject) AnimatePosition(*myMainMenuSliderObject, kSliderAway, 0.2);
  if (myResetAppMessage) AnimatePosition(*myResetAppMessage, kResetNoticeShown, 0.2);
  DeleteMediaFolder(world(), PathForMedia);
  // Runs on its own, so the notice stays up for about four seconds without holding back the rest
  // of the reset.
  StartTask(HideResetNotice());
  world().prefs().Write("PREVIOUSVIDEO2D", "");
}

Task MenuFixedController::HideResetNotice() {
  co_await WaitSeconds{kResetNoticeSeconds};
  if (myResetAppMessage) AnimatePosition(*myResetAppMessage, kResetNoticeAway, 0.3);
}

void MenuFixedController::ShowMessage(const std::string& msg, double duration) {
  infoMessage = msg;
  displayMessage = true;
  if (myMessageLabel) {
    myMessageLabel->SetText(msg);
    SetShown(&myMessageLabel->sceneObject(), true);
  }
  CallLater(kHideMessage, duration, [this] { HideMessage(); });
}

void MenuFixedController::HideMessage() {
  // The text stays in infoMessage after hiding; just the label and displayMessage change.
  displayMessage = false;
  if (myMessageLabel) SetShown(&myMessageLabel->sceneObject(), false);
}

Task MenuFixedController::DownloadTutor(std::string url) {
  // Feeds the same copies_ and flag as the regular settings, so the next Update applies the
  // tutor's values in the same way.
  return fetcher.DownloadXML(std::move(url), [this](const std::vector<Setting>& entries) {
    isXMLUpdated_ |= TakeOverTutorForCameraMenu(entries, copies_, log());
  });
}

}  // namespace orvella
