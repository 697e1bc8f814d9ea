/*
 * Runs the placement scene by turning events into flags that the frame methods act on. Changed
 * settings, a loaded bundle and finished countdowns wait for Update, which carries them out and
 * clears their flags. Automatic hits from the plane finder stamp the frame number, from which
 * Update decides on the surface indicator and LateUpdate switches it; interactive hits put the
 * placement object on its anchor. Listeners are registered under names, and the same names remove
 * them at the end. The scene's pages share one web view, made on demand and forgotten when it
 * closes.
 */
#include "placement/plane_manager.h"

#include "placement/placement_messages.h"
#include "placement/placement_web_view.h"
#include "platform/ar/anchor.h"
#include "platform/ar/content_positioner.h"
#include "platform/ar/device_tracking.h"
#include "platform/ar/placement_ui.h"
#include "platform/ar/placer.h"
#include "platform/ar/plane_finder.h"
#include "platform/ar/screen_taps.h"
#include "platform/ar/touch_handler.h"
#include "platform/engine/render_switch.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "platform/media/audio_source.h"
#include "platform/media/screenshot_album.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_camera.h"
#include "platform/web/web_view.h"
#include "recognition/modal_panel.h"
#include "shell/camera_menu/one_shot_sound.h"
#include "shell/capture/photo_parameters.h"
#include "shell/capture/video_natrec_controller.h"
#include "shell/settings/media_folder.h"
#include "shell/web_bridge/page_web_view.h"

namespace orvella {

namespace {

constexpr const char* kUnsupportedTitle = "Unsupported Device";
constexpr const char* kUnsupportedText =
    "This device could not start positional tracking. See the list of devices that the tracking engine supports.";

// Scene references may be unset: here and in ButtonOn a null object is passed over, so callers
// need no check of their own.
void SetShown(SceneObject* object, bool shown) {
  if (object) object->SetActiveFlag(shown);
}

Button* ButtonOn(SceneObject* object) { return object ? object->ComponentOf<Button>() : nullptr; }

const char* ActiveText(const DeviceTracker* tracker) { return tracker && tracker->IsActive() ? "true" : "false"; }

}  // namespace

// The fetcher's callback fills copies_ and raises isXMLUpdated; the working values change only in
// the next Update. The |= keeps a change that is still waiting when a later document brings none.
PlaneManager::PlaneManager(const std::string& baseUrl)
    : fetcher(
          *this, baseUrl, PathForMedia,
          [this](const std::vector<Setting>& entries) { isXMLUpdated |= TakeOverForPlacement(entries, copies_); },
          DownloadingScope::ClassWide),
      model(*this),
      audioGuide(*this),
      baseUrl_(baseUrl),
      messages_(PlacementPageMessages(*this)) {}

// ---- Life ----

void PlaneManager::Start() {
  // OnDestroyed removes these listeners by the same owner and name, so a name changed here must
  // change there too.
  if (Button* button = ButtonOn(menuModelsButton))
    button->clickListeners().Add({this, "OnMenuModelsButtonClick"},
                                 [this](SceneObject& clicked) { OnMenuModelsButtonClick(&clicked); });
  if (Button* button = ButtonOn(myVideoRECOffButton))
    button->clickListeners().Add({this, "OnVideoRECOffButtonClicked"},
                                 [this](SceneObject& clicked) { OnVideoRECOffButtonClicked(&clicked); });
  RegisterNotifications();
  fetcher.ScheduleFetches();
  // The plane finder stays off until SetPlacementMode(true) switches it on.
  if (m_PlaneFinder) m_PlaneFinder->SetEnabled(false);
}

// Paired with OnDisabled, so a photo saved while the component is disabled is not handled; the
// click listeners last from Start to OnDestroyed instead.
void PlaneManager::OnEnabled() {
  ScreenshotSavedListeners(world()).Add({this, "OnScreenshotSaved"},
                                        [this](const std::string& path) { OnScreenshotSaved(path); });
}

void PlaneManager::OnDisabled() {
  ScreenshotSavedListeners(world()).Remove({this, "OnScreenshotSaved"});
  // The next visit downloads the settings and the models again.
  DeleteMediaFolder(world(), PathForMedia);
}

void PlaneManager::OnDestroyed() {
  for (auto [object, name] : {std::pair{menuModelsButton, "OnMenuModelsButtonClick"},
                              std::pair{myVideoRECOffButton, "OnVideoRECOffButtonClicked"}})
    if (Button* button = ButtonOn(object)) button->clickListeners().Remove({this, name});
  UnregisterNotifications();
}

void PlaneManager::RegisterNotifications() {
  if (m_PlaneFinder) {
    m_PlaneFinder->automaticHits().Add({this, "HandleAutomaticHitTest"},
                                       [this](const HitTestResult& hit) { HandleAutomaticHitTest(hit); });
    m_PlaneFinder->interactiveHits().Add({this, "HandleInteractiveHitTest"},
                                         [this](const HitTestResult* hit) { HandleInteractiveHitTest(hit); });
  }
  tracking_ = sceneObject().scene().FindComponent<DeviceTracking>(true);
  if (!tracking_) return;
  tracking_->started().Add({this, "OnTrackingStarted"}, [this] { OnTrackingStarted(); });
  tracking_->paused().Add({this, "OnTrackingPaused"}, [this](bool paused) { OnTrackingPaused(paused); });
  tracking_->trackerStarted().Add({this, "OnDeviceTrackerStarted"}, [this] { OnDeviceTrackerStarted(); });
  tracking_->poseStatusChanged().Add({this, "OnDevicePoseStatusChanged"}, [this](DevicePoseStatus status) {
    log().Write(std::string("device pose status: ") +
                (status == DevicePoseStatus::Tracked ? "tracked" : "not tracking"));
  });
}

void PlaneManager::UnregisterNotifications() {
  if (m_PlaneFinder) {
    m_PlaneFinder->automaticHits().Remove({this, "HandleAutomaticHitTest"});
    m_PlaneFinder->interactiveHits().Remove({this, "HandleInteractiveHitTest"});
  }
  if (!tracking_) return;
  tracking_->started().Remove({this, "OnTrackingStarted"});
  tracking_->paused().Remove({this, "OnTrackingPaused"});
  tracking_->trackerStarted().Remove({this, "OnDeviceTrackerStarted"});
  tracking_->poseStatusChanged().Remove({this, "OnDevicePoseStatusChanged"});
}

// ---- Every frame ----

void PlaneManager::Update() {
  Shared& flags = shared();
  // Settings go first, so a model set up in this same frame already sees the new working values.
  if (isXMLUpdated) {
    ApplyDownloadedCopies();
    isXMLUpdated = false;
  }
  // Clearing isDownload afterwards makes the set-up run once for each loaded bundle. While
  // isComponentAdded is still true, the bundle keeps waiting.
  if (flags.isDownload && !flags.isComponentAdded) {
    SettingModelSelected();
    flags.isDownload = false;
  }
  flags.isAllAdded = false;
  // The countdown object is switched off before the screenshot task starts, which keeps it out of
  // the picture.
  if (countDownDone) {
    SetShown(myCountDown, false);
    countDownDone = false;
    PlaySoundOneShot(sceneObject().scene(), myShutterCameraSound);
    StartTask(SaveScreenshot(world(), PhotoOfTheView()));
  }
  // OnVideoRECButtonClicked only shows the countdown; the recording itself begins here, together
  // with the button that stops it.
  if (countDownVideoDone) {
    SetShown(myCountDownVideo, false);
    countDownVideoDone = false;
    SetShown(myVideoRECOffButton, true);
    if (videoRecording) videoRecording->BeginRecording();
    RecordOn = true;
  }
  // The scene is searched only while no anchor is known. Update never sets the flag back to false;
  // DeleteAnchors works it out again.
  if (!flags.anchorExists) flags.anchorExists = Anchor::AnyTracked(sceneObject().scene());
  // A hit counts only in the frame it came in, and only if it came before this line: one stamped
  // in frame 120 gives true in 120 and false in 121.
  flags.GroundPlaneHitReceived = AutomaticHitTestFrameCount == world().time().frameCount;
  // A finger on the screen hides the indicator in placement mode but not in ground mode; in MIDAIR
  // it is not shown at all.
  indicatorWanted_ = flags.GroundPlaneHitReceived &&
                     (flags.planeMode == PlaneMode::GROUND ||
                      (flags.planeMode == PlaneMode::PLACEMENT && !AnyFingerDown(world())));
}

// The indicator switches once a frame, to what the frame decided last.
void PlaneManager::LateUpdate() {
  if (m_PlaneFinder) m_PlaneFinder->SetIndicatorShown(indicatorWanted_);
}

void PlaneManager::ApplyDownloadedCopies() {
  // A copy without a value becomes an empty string here, replacing the working value that stood
  // before.
  PlacementKeyword3DModelURL = copies_.placementKeyword3DModelURL.value_or("");
  PhotoVideoURL = copies_.photoVideoURL.value_or("");
  SharePhotoVideoURL = copies_.sharePhotoVideoURL.value_or("");
  ARPageURL = copies_.arPageURL.value_or("");
  Android3DScaleFactor = copies_.android3DScaleFactor.value_or("");
  IOS3DScaleFactor = copies_.iOS3DScaleFactor.value_or("");
  HomePageMenuURL = copies_.homePageMenuURL.value_or("");
}

// ---- Hits ----

void PlaneManager::HandleAutomaticHitTest(const HitTestResult& result) {
  // Stamped ahead of the early return, because Update needs the frame number even when there is no
  // model or it is already placed.
  AutomaticHitTestFrameCount = world().time().frameCount;
  // Only a model not yet placed follows the detected surface; after that, automatic hits no longer
  // move it.
  if (!placer || shared().planeMode != PlaneMode::PLACEMENT || placer->IsPlaced()) return;
  indicatorWanted_ = false;  // the frame's update decides again
  placer->SetProductAnchor(nullptr);
  if (fakeCube) fakeCube->transform().SetPosition(result.position);
}

void PlaneManager::HandleInteractiveHitTest(const HitTestResult* result) {
  if (!result) {
    log().Write("Invalid hit test result!");
    return;
  }
  // A tap on one of the placement UI's buttons must not move the model as well.
  if (placementUI && placementUI->IsButtonPressed()) return;
  ContentPositioner* positioner = m_PlaneFinder ? m_PlaneFinder->sceneObject().ComponentOf<ContentPositioner>() : nullptr;
  if (positioner) positioner->DuplicateStage = false;
  // Nothing to place while a model is still on its way.
  if (shared().planeMode != PlaneMode::PLACEMENT || !placer || !fakeCube) return;
  const bool placed = placer->IsPlaced();
  // The first tap places the model. Once it is placed only a double tap moves it, so single taps
  // leave it where it stands.
  if (!placed || (touchHandler && touchHandler->DoubleTap())) {
    if (positioner) {
      positioner->AnchorStage = m_PlacementAnchor;
      positioner->PositionContentAtPlaneAnchor(*result);
    }
    SetRenderersInTree(*fakeCube, true);
  }
  // This uses the state read before positioning, so it runs for the first placement only; a later
  // double tap leaves the anchor link and the rotation setting alone.
  if (!placed && m_PlacementAnchor) {
    placer->SetProductAnchor(&m_PlacementAnchor->transform());
    if (touchHandler) touchHandler->enableRotation = true;
  }
}

void PlaneManager::SetPlacementMode(bool active) {
  // Switching the mode off is ignored: planeMode and the plane finder stay as they are.
  if (!active) return;
  shared().planeMode = PlaneMode::PLACEMENT;
  if (placementUI) placementUI->UpdateTitle(kPlacementTitle);
  if (m_PlaneFinder) m_PlaneFinder->SetEnabled(true);
  // Rotation needs a placement object that is active in the scene; without one it is turned off.
  if (touchHandler) touchHandler->enableRotation = fakeCube && fakeCube->activeInTree();
}

// ---- Tracking engine ----

void PlaneManager::OnTrackingStarted() {
  DeviceTracker* positional = tracking_ ? tracking_->positionalTracker() : nullptr;
  DeviceTracker* terrain = tracking_ ? tracking_->terrainTracker() : nullptr;
  // Placement needs both trackers, so if either is missing neither is started, and the user gets a
  // message box when the scene has a panel for it.
  if (!positional || !terrain) {
    if (!positional) log().Write("The positional device tracker is missing");
    if (!terrain) log().Write("The terrain tracker is missing");
    if (ModalPanel* panel = ModalPanel::Instance(world()))
      panel->MessageBox(nullptr, kUnsupportedTitle, kUnsupportedText, "", {}, {}, {}, {}, false, MessageBoxType::Ok,
                        false);
    return;
  }
  if (!positional->IsActive()) positional->Start();
  // The terrain tracker starts only once the positional one is active; if that start failed,
  // terrain stays off.
  if (positional->IsActive() && !terrain->IsActive()) terrain->Start();
}

void PlaneManager::OnTrackingPaused(bool paused) {
  // Only pausing resets the scene; the notification for resuming changes nothing, and without a
  // placer there is no model to reset.
  if (paused && placer) ResetScene();
}

void PlaneManager::OnDeviceTrackerStarted() {
  DeviceTracker* positional = tracking_->positionalTracker();
  DeviceTracker* terrain = tracking_->terrainTracker();
  if (positional && !positional->IsActive()) positional->Start();
  log().Write(std::string("positional tracker active: ") + ActiveText(positional) +
              ", terrain tracker active: " + ActiveText(terrain));
}

// Takes back what the first tap did: the object's renderers are hidden, its anchor is unconfigured
// and rotation is off. The next placing tap in HandleInteractiveHitTest shows the renderers again.
void PlaneManager::ResetScene() {
  if (placer) placer->Reset();
  if (fakeCube) SetRenderersInTree(*fakeCube, false);
  DeleteAnchors();
  if (placer) placer->SetProductAnchor(nullptr);
  if (touchHandler) touchHandler->enableRotation = false;
}

void PlaneManager::DeleteAnchors() {
  if (m_PlacementAnchor) m_PlacementAnchor->UnConfigure();
  // Looked up afresh instead of set to false, since another anchor in the scene may still be
  // tracked.
  shared().anchorExists = Anchor::AnyTracked(sceneObject().scene());
}

void PlaneManager::ResetTrackers() {
  DeviceTracker* positional = tracking_ ? tracking_->positionalTracker() : nullptr;
  DeviceTracker* terrain = tracking_ ? tracking_->terrainTracker() : nullptr;
  // Terrain is stopped around the positional reset and started last, in keeping with
  // OnTrackingStarted, where it starts after the positional tracker.
  if (terrain) terrain->Stop();
  if (positional) positional->Reset();
  if (terrain) terrain->Start();
}

// ---- Pages ----

void PlaneManager::OnMenuModelsButtonClick(SceneObject* /*button*/) {
  // UI input stays off behind the page until the close callback in PageWebView turns it on again.
  SetUiInput(false);
  if (model.audi && model.audi->playing()) model.audi->Stop();
  WebView& view = PageWebView();
  // This reads the downloaded copy directly, so an address that Update has not yet applied is
  // already used.
  view.Load(copies_.placementKeyword3DModelURL.value_or(""));
  ShowPage(view);
}

WebView& PlaneManager::PageWebView() {
  // The close callback clears webView, so the next call makes a new view instead of using one that
  // has gone. Comparing the pointers keeps the close of an older view from dropping a newer one.
  if (!webView)
    webView = &CreatePlacementWebView(sceneObject().scene(), rectMenu, messages_, [this](WebView& view) {
      SetUiInput(true);
      if (touchHandler) touchHandler->SetEnabled(true);
      // The view goes: the next page gets a new one.
      if (&view == webView) webView = nullptr;
    });
  return *webView;
}

void PlaneManager::UseMenuArea(WebView& view, float offset) { UseMenuAreaFrame(view, rectMenu, offset); }

void PlaneManager::SetUiInput(bool on) {
  if (uiCamera) uiCamera->SetInput(on);
}

void PlaneManager::ShowSharePage() {
  WebView& view = PageWebView();
  UseMenuArea(view, 100);
  view.Load(SharePhotoVideoURL);
  ShowPage(view);
}

// ---- Capture and sound ----

void PlaneManager::OnAudioguidaButtonClicked(SceneObject* /*button*/) {
  audioGuide.OnAudioguidaButtonClicked(model.audi);
}

void PlaneManager::OnVideoRECButtonClicked() {
  SetShown(menuModelsButton, false);
  SetShown(myCountDownVideo, true);
}

void PlaneManager::OnVideoRECOffButtonClicked(SceneObject* /*button*/) {
  // Recording stops before the share page is brought up.
  if (videoRecording) videoRecording->StopRecording();
  RecordOn = false;
  SetShown(myVideoRECOffButton, false);
  ShowSharePage();
}

void PlaneManager::OnScreenshotSaved(const std::string& path) {
  // The path is stored before the share page opens, so it is already there when a message from
  // that page asks for it.
  photoPath = path;
  SetShown(myLogoPhoto, false);
  for (SceneObject* object : {menuModelsButton, UIMenu1, UIMenu2}) SetShown(object, true);
  shared().isMenuCameraOn = true;
  ShowSharePage();
}

}  // namespace orvella
