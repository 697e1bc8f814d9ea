/*
 * Runs the life of a downloaded 3D model on its image target: fetching it, showing it, playing its
 * sound and opening the pages its buttons name. A detection without a model starts a download,
 * whose success leads through Delay to a fresh attachment and so to a second detection that shows
 * the model. A loss stops the tasks and clears the view. Opening a page detaches the presenter
 * from tracking, and closing it attaches it again. The browser's open state is held both in a
 * preference and in isBrowserOpen, which MarkBrowserOpen changes together.
 */
#include "presenters/model_presenter/model_presenter.h"

#include <exception>
#include <utility>

#include "platform/ar/image_target.h"
#include "platform/ar/tracking_engine.h"
#include "platform/engine/render_switch.h"
#include "platform/engine/world.h"
#include "platform/media/audio_source.h"
#include "platform/net/bundle_request.h"
#include "platform/ui/animate.h"
#include "platform/ui/button.h"
#include "platform/web/web_view.h"
#include "presenters/action_bar/action_browser.h"
#include "presenters/action_bar/action_countdown.h"
#include "presenters/action_bar/action_page_address.h"
#include "presenters/action_bar/action_page_error.h"
#include "presenters/action_bar/link_button_visibility.h"
#include "presenters/action_bar/recognition_report.h"
#include "presenters/model_presenter/model_panels.h"
#include "presenters/recognition_restart.h"
#include "presenters/scan_frame.h"
#include "presenters/video/video_panels.h"
#include "recognition/cloud_reco_event_handler.h"
#include "services/web_services_for_world.h"
#include "shell/web_bridge/page_message_table.h"
#include "shell/web_bridge/page_web_view.h"

namespace orvella {

namespace {

// Keys of the two repeating hint calls: ScheduleAudioGuideHint starts them and
// CancelAudioGuideHint ends them by the same names.
constexpr const char* kHintOn = "AudioguidaAvailableMessageControllerON";
constexpr const char* kHintOff = "AudioguidaAvailableMessageControllerOFF";

}  // namespace

std::string ModelPresenter::BrowserOpenKey() const { return appName + kind_.browserKeySuffix; }

bool ModelPresenter::KeySaysBrowserOpen() const { return world().prefs().Read(BrowserOpenKey()) == "TRUE"; }

ImageTarget* ModelPresenter::imageTarget() const { return sceneObject().ComponentOf<ImageTarget>(); }

AudioSource* ModelPresenter::AudioSourceOfTemplate() const { return sceneObject().ComponentOf<AudioSource>(); }

// ---- Life cycle ----

void ModelPresenter::Start() {
  world().Require<TrackingEngine>().camera().SetFocusMode(FocusMode::ContinuousAuto);
  // Needed before tracking is attached, as a detection dereferences wsManager to report itself.
  wsManager.emplace(WebServicesManagerFor(world()));
  cloudrecoeventhandlerforerrormessage = sceneObject().scene().FindComponent<CloudRecoEventHandler>();
  shared().CountMarker = 0;
  for (SceneObject* feedback : {downloadAnimation, downloadFinished, downloadRefocus}) SetShown(feedback, false);
  StartKindParts();
  ListenForClicks(myFBButton, "OnFBButtonClicked", [this](SceneObject* b) { OnFBButtonClicked(b); });
  ListenForClicks(myWWWButton, "OnWWWButtonClicked", [this](SceneObject* b) { OnWWWButtonClicked(b); });
  ListenForClicks(myCallButton, "OnCallButtonClicked", [this](SceneObject* b) { OnCallButtonClicked(b); });
  ListenForClicks(myInfoButton, "OnInfoButtonClicked", [this](SceneObject* b) { OnInfoButtonClicked(b); });
  ListenForClicks(myPDFButton, "OnPDFButtonClicked", [this](SceneObject* b) { OnPDFButtonClicked(b); });
  ListenForClicks(myPlayButton, "OnPlayButtonClicked", [this](SceneObject* b) { OnPlayButtonClicked(b); });
  ListenForClicks(myCancelTimerButton, "OnCancelTimerButtonClicked",
                  [this](SceneObject* b) { OnCancelTimerButtonClicked(b); });
  CallRepeating("ScaleButtons", 0.1, kind_.scaleButtonsPeriod, [this] { ScaleButtons(); });
  CallRepeating("ColorButtons", 0.1, 5, [this] { ColorButtons(); });
  // Clears a "TRUE" left in the preferences, which would make OnTrackingFound return at once.
  world().prefs().Write(BrowserOpenKey(), "FIRST");
  CreateBrowser();
  // Last, because attaching can call OnTrackingFound at once, and that uses the services and the
  // preference set above.
  AttachToTracking();
}

void ModelPresenter::OnDestroyed() {
  // Walks the buttons that ListenForClicks did subscribe; their handlers capture the presenter and
  // must not outlive it.
  for (const Click& click : clicks_)
    if (Button* button = click.button->ComponentOf<Button>()) button->clickListeners().Remove({this, click.name});
  clicks_.clear();
  if (myPlayButton) CancelAudioGuideHint();
  DetachFromTracking();
}

// An unset object or one without a Button is passed over and not noted in clicks_. The name,
// together with this, is the key OnDestroyed removes the listener by.
void ModelPresenter::ListenForClicks(SceneObject* button, const char* name, std::function<void(SceneObject*)> handler) {
  Button* clickable = button ? button->ComponentOf<Button>() : nullptr;
  if (!clickable) return;
  clickable->clickListeners().Add({this, name},
                                  [handler = std::move(handler)](SceneObject& clicked) { handler(&clicked); });
  clicks_.push_back({button, name});
}

void ModelPresenter::CreateBrowser() {
  WebView::SetAutomaticMediaStart(world(), true);
  webView = &CreateActionBrowser(sceneObject().scene(), *this);
}

void ModelPresenter::AttachToTracking() {
  if (ImageTarget* target = imageTarget()) target->AddStateListener(*this);
}

void ModelPresenter::DetachFromTracking() {
  if (ImageTarget* target = imageTarget()) target->RemoveStateListener(*this);
}

// ---- Download ----

void ModelPresenter::BeginDownload() {
  SetShown(myFocusMarkerObject, false);
  SetShown(downloadAnimation, true);
  isDownloadAnimation = true;
  shared().Downloading = true;
  // No detection reaches the presenter while it downloads.
  DetachFromTracking();
}

// The base must come without a trailing slash: "base" and "tower" give "base/Android/tower".
std::string ModelPresenter::BundleUrl(const std::string& base, const std::string& fileName) {
  std::string url = base + "/Android/" + fileName;
  log().Write("NOME URL: " + url);
  log().Write("NOME BUNDLE: " + fileName);
  return url;
}

void ModelPresenter::StartDownloadTask(Task download) {
  StartTask(std::move(download));
  RestartRecognition(world());
}

// The shared flag follows the first model alone; a second one's result shows in DownloadModels'
// allLoaded.
void ModelPresenter::SetBundleLoaded(std::size_t index, bool loaded) {
  if (index == 0) shared().IsDownload = loaded;
}

Task ModelPresenter::DownloadModels(std::vector<ModelBundleSource> sources) {
  // Sized once up front: each fetch keeps a reference to its element across frames, which growing
  // the vector would break.
  std::vector<std::shared_ptr<BundleRequest>> requests(sources.size());
  bool allLoaded = true;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    co_await RequestModelBundle(world(), sources[i], requests[i]);
    SetBundleLoaded(i, true);
    if (!requests[i]->error().empty()) {
      log().Write(requests[i]->error());
      SetBundleLoaded(i, false);
      allLoaded = false;
      co_await NextFrame{};
    }
  }
  shared().Downloading = false;
  bool made = false;
  // All or nothing: with two models and one failed request, no instance is made.
  if (allLoaded) {
    try {
      const std::vector<SceneObject*> instances = InstantiateFirstAssets(world(), requests);
      for (SceneObject* instance : instances) instance->SetActiveFlag(false);
      TakeLoadedModels(instances);
      made = true;
    } catch (const std::exception& error) {
      // A bundle that cannot be opened or holds no asset: the feedback goes
      // as for a failed request, so the download animation is not left up.
      log().Write(error.what());
    }
  }
  SetShown(downloadAnimation, false);
  SetShown(myFocusMarkerObject, true);
  if (!made) {
    SetShown(downloadFinished, false);
    downloadEnded = false;
    co_return;
  }
  shared().IsExist = true;
  SetShown(downloadFinished, kind_.showDownloadFinished);
  downloadEnded = true;
  StartTask(Delay());
}

Task ModelPresenter::Delay() {
  downloadEnded = true;
  co_await WaitSeconds{0.5};
  downloadEnded = false;
  SetShown(downloadFinished, false);
  SetShown(downloadRefocus, true);
  // Told the current state at once: an image still in view is a detection.
  AttachToTracking();
}

// ---- Tracking ----

void ModelPresenter::OnTrackingStateChanged(TrackingState previous, TrackingState current) {
  if (IsFound(current)) {
    ++shared().CountMarker;
    KeepScanFrameFaint(myFocusMarker);
    for (SceneObject* object : {myFocusMarkerObject, myHomeButton, downloadRefocus}) SetShown(object, false);
    ShowControls(true);
    OnTrackingFound();
    return;
  }
  // Listening to a template that tracks no image (when the presenter starts,
  // or after the tracked images were cleared) reports no pose: nothing is
  // there to lose.
  ImageTarget* target = imageTarget();
  if (previous == TrackingState::NoPose && current == TrackingState::NoPose && target && !target->trackedTarget())
    return;
  SetShown(myFocusMarkerObject, true);
  SetShown(myHomeButton, true);
  SetShown(myMessageStartInteration, false);
  // Ends a running countdown as well, so no page opens for an image that is gone.
  StopAllTasks();
  OnTrackingLost();
  ShowControls(false);
}

void ModelPresenter::OnTrackingFound() {
  // While a page is open the detection is dropped whole: no report, no download, no model.
  if (isBrowserOpen || KeySaysBrowserOpen()) return;
  // Reported before the model is looked for, so the detection that starts a download counts, and
  // so does the one that follows it.
  ReportRecognition(*wsManager, world().device(), UniqueTargetId, TargetName, kind_.statisticKind);
  if (!HasModel()) {
    StartModelDownload();
    return;
  }
  ActivateModels();
  SetRenderersInTree(sceneObject(), true);
  world().Require<TrackingEngine>().targetFinder().StopSearching();
  for (SceneObject* button : {myFBButton, myWWWButton, myCallButton, myInfoButton, myPDFButton, myPlayButton})
    if (button) AnimateRotation(*button, Vec3::Zero(), 0.1);
  SetShown(myFocusMarkerObject, false);
  // A false result ends the detection here, without sound, action buttons, panels or automatic
  // opening.
  if (!ShowModel()) return;
  SetShown(myInfoButton, true);
  if (audi) {
    if (disable3DAudio)
      audi->Stop();
    else
      audi->Play();
  }
  ShowActionButtons();
  if (myPanel3D) SlideModelPanelsIn(myPanelMenuUp, myPanel3D);
  StartAutomaticOpening();
}

// Reached from a loss and also from ClosePage, which calls it for a loss that went by while a page
// was open.
void ModelPresenter::OnTrackingLost() {
  SetShown(myFocusMarkerObject, true);
  HideModelForLoss();
  SetRenderersInTree(sceneObject(), false);
  SlideModelPanelsOut(myPanelMenuUp, myPanel3D);
  SlidePanel(myAudioGuidaAvailableMessage, model_panels::kAudioGuideHintAway);
  ReleaseModel();
  CancelAudioGuideHint();
}

void ModelPresenter::ReleaseTracking() {
  RestartRecognition(world());
  isDownloadAnimation = false;
}

// Taking the pointer by reference lets it be cleared, so a second call destroys nothing.
void ModelPresenter::DestroyInstance(SceneObject*& instance) {
  if (instance) sceneObject().scene().Destroy(*instance);
  instance = nullptr;
}

// Chooses the clip for audi: the model's own comes first, then the Italian guide when the language
// is "ITA" or unset. Otherwise audi keeps the clip it had, as for a model without sound under
// another language.
void ModelPresenter::TakeModelSound(SceneObject& instance) {
  my3DAudio = instance.ComponentInChildren<AudioSource>();
  if (!audi) return;
  if (my3DAudio) {
    audi->clip = my3DAudio->clip;
    return;
  }
  const std::string language = world().prefs().Read("LANGUAGE");
  if (myAudioGuideITA && (language == "ITA" || language.empty())) audi->clip = myAudioGuideITA;
}

void ModelPresenter::AttachUnderTarget(SceneObject& instance) {
  // Parented first: the scale of 1 and the position of 0 are then measured from the target. The
  // local rotation is not set here.
  instance.transform().SetParent(&transform());
  instance.transform().SetLocalScale(Vec3::One());
  instance.transform().SetLocalPosition(Vec3::Zero());
}

// ---- Action buttons ----

void ModelPresenter::ApplyLinkButtons(bool includingWeb) {
  ApplyLinkVisibility(links_.Facebook, myFBButton);
  if (includingWeb) ApplyLinkVisibility(links_.Www, myWWWButton);
  ApplyLinkVisibility(links_.Call, myCallButton);
  ApplyLinkVisibility(links_.Pdf, myPDFButton);
}

// A non-empty link shows the button and starts the reminders. Otherwise HideUnlessGiven hides the
// button for a missing or empty link alike, while any other rule acts on an empty link, hiding the
// hint too, and leaves everything as it stands when the link is missing.
void ModelPresenter::ApplyAudioGuideButton(AudioGuideRule rule) {
  const std::optional<std::string>& play = links_.Play;
  if (play && !play->empty()) {
    SetShown(myPlayButton, true);
    ScheduleAudioGuideHint();
  } else if (rule == AudioGuideRule::HideUnlessGiven) {
    SetShown(myPlayButton, false);
  } else if (play) {
    SetShown(myPlayButton, false);
    SetShown(myAudioGuidaAvailableMessage, false);
  }
}

void ModelPresenter::ScheduleAudioGuideHint() {
  // Both start after 5 s; the hint then comes every 8 s (5, 13, 21) and goes every 15 s (5, 20,
  // 35), until CancelAudioGuideHint.
  CallRepeating(kHintOn, 5, 8, [this] { AudioguidaAvailableMessageControllerON(); });
  CallRepeating(kHintOff, 5, 15, [this] { AudioguidaAvailableMessageControllerOFF(); });
}

void ModelPresenter::CancelAudioGuideHint() {
  CancelCalls(kHintOn);
  CancelCalls(kHintOff);
}

void ModelPresenter::ReportInteraction() {
  wsManager->SendStatisticalData2WS("interazioni", UniqueTargetId, "", "1", "", "", "", "");
}

void ModelPresenter::OnFBButtonClicked(SceneObject* /*button*/) {
  ReportInteraction();
  // Stopped before the page opens, or a countdown still running would press a button behind it.
  StopCountdown();
  OpenLink(facebookLink, facebookEnableToolbar, facebookToolbarUp);
}

void ModelPresenter::OnWWWButtonClicked(SceneObject* /*button*/) {
  ReportInteraction();
  StopCountdown();
  // wwwOpenNativeBrowser is not read: the site opens in the in-app browser.
  OpenLink(wwwLink, wwwEnableToolbar, wwwToolbarUp);
}

void ModelPresenter::OnInfoButtonClicked(SceneObject* /*button*/) {
  ReportInteraction();
  OpenLink(infoLinkITA, infoEnableToolbar, infoToolbarUp);
}

void ModelPresenter::OnPDFButtonClicked(SceneObject* /*button*/) {
  ReportInteraction();
  OpenLink(pdfLinkITA, pdfEnableToolbar, pdfToolbarUp);
}

void ModelPresenter::OnPlayButtonClicked(SceneObject* /*button*/) {
  ReportInteraction();
  // The reminders end once the page really opens; with no link to open they go on.
  if (OpenLink(playLink, playEnableToolbar, playToolbarUp)) CancelAudioGuideHint();
}

void ModelPresenter::OnCallButtonClicked(SceneObject* /*button*/) {
  ReportInteraction();
  if (audi && audi->playing()) audi->Pause();
  if (kind_.linkButtonsRelease) ReleaseModel();
  // No page opens here, so tracking stays attached. With an empty number the press is still
  // reported and the sound paused, but nothing is dialled.
  if (!callPhoneNumber.empty()) world().device().OpenAddress("tel://" + callPhoneNumber);
}

bool ModelPresenter::OpenLink(std::string& link, bool enableToolbar, bool toolbarUp) {
  // A record without the link leaves only "#inApp": no page to open.
  if (!NamesAPage(link)) return false;
  // Detached before the page covers the camera view, so tracking changes behind it do not reach
  // the model. ClosePage or OnIsGoAR attaches again.
  LeaveForPage();
  webView->SetToolbar(enableToolbar, false, toolbarUp, false);
  link = ActionPageAddress(link);
  webView->Load(link);
  ShowPage(*webView);
  MarkBrowserOpen(true);
  SlideModelPanelsOut(myPanelMenuUp, myPanel3D);
  return true;
}

void ModelPresenter::LeaveForPage() {
  DetachFromTracking();
  if (audi && audi->playing()) audi->Pause();
  if (kind_.linkButtonsRelease) ReleaseModel();
}

// Changes preference, flag and subscribers together, as OnTrackingFound refuses to run while
// either of the first two says open.
void ModelPresenter::MarkBrowserOpen(bool open) {
  world().prefs().Write(BrowserOpenKey(), open ? "TRUE" : "FALSE");
  isBrowserOpen = open;
  shared().IsOpenBrowserUpdate.Notify(open);
}

// ---- Web view ----

void ModelPresenter::OnPageError(WebView& view, int code, const std::string& message) {
  const bool tookPageAway = AnswerActionPageError(log(), view, code, message, cloudrecoeventhandlerforerrormessage);
  // isBrowserOpen keeps a late error from running ClosePage again on a page already closed.
  if (tookPageAway && isBrowserOpen) ClosePage(view);
}

void ModelPresenter::OnMessageReceived(WebView& view, const WebViewMessage& message) {
  PageMessageTable table;
  table.OnFlag("isGoAR", [this](WebView& sender) { OnIsGoAR(sender); });
  table.Dispatch(view, message, log());
}

void ModelPresenter::OnIsGoAR(WebView& view) {
  HidePage(view);
  if (kind_.pageMessageCleansCache) view.ClearCache();
  SlideModelPanelsOut(myPanelMenuUp, myPanel3D);
  // Before AttachToTracking: an image still in view is reported at once, and OnTrackingFound would
  // drop it if the browser still counted as open.
  MarkBrowserOpen(false);
  AttachToTracking();
  RestoreCameraView();
}

bool ModelPresenter::OnShouldClose(WebView& view) {
  HideToolbar(view);
  HidePage(view);
  ClosePage(view);
  // Kept for the next link.
  return false;
}

void ModelPresenter::ClosePage(WebView& /*view*/) {
  // Sound that LeaveForPage paused is stopped here instead of staying paused.
  if (!disable3DAudio && audi && !audi->playing()) audi->Stop();
  SlideModelPanelsOut(myPanelMenuUp, myPanel3D);
  MarkBrowserOpen(false);
  ImageTarget* target = imageTarget();
  // Changes went unheard while the page was open, so the state is read now: anything but Tracked
  // is handled as a loss before tracking is attached again.
  if (!target || target->state() != TrackingState::Tracked) OnTrackingLost();
  AttachToTracking();
  RestoreCameraView();
}

// ---- Countdowns ----

void ModelPresenter::OnCancelTimerButtonClicked(SceneObject* /*button*/) { StopCountdown(); }

void ModelPresenter::StopCountdown() {
  SetShown(myMessageStartInteration, false);
  // Ends the presenter's other tasks too, not just the countdown. The handle is then cleared so
  // that StartCountdown does not try to stop a task that has gone.
  StopAllTasks();
  countDown_.reset();
}

void ModelPresenter::StartCountdown(Task countdown) {
  // One countdown at a time: a new one replaces the one still running.
  if (countDown_) StopTask(*countDown_);
  countDown_ = StartTask(std::move(countdown));
}

void ModelPresenter::StartCountdownByTimers() {
  const std::optional<CountdownChoice> choice = ChooseCountdown(timerFacebook, timerWww);
  if (!choice) return;
  if (choice->button == CountdownButton::Social)
    StartCountdown(TheTimePassFB(choice->seconds));
  else
    StartCountdown(TheTimePassWww(choice->seconds));
}

Task ModelPresenter::TheTimePassFB(std::int32_t seconds) { return CountDown(seconds, true); }

Task ModelPresenter::TheTimePassWww(std::int32_t seconds) { return CountDown(seconds, false); }

Task ModelPresenter::CountDown(std::int32_t seconds, bool social) {
  co_await CountDownOnPanel(myMessageStartInteration, myMessageStartInteractionLabel, seconds,
                            kind_.logCountdown ? &log() : nullptr);
  // Cleared before the press, whose StopCountdown ends this very task; nothing that must run can
  // follow the press.
  countDown_.reset();
  // Pressed as the user would; the press stops this task too.
  if (social)
    OnFBButtonClicked(myFBButton);
  else
    OnWWWButtonClicked(myWWWButton);
}

// ---- Attention ----

void ModelPresenter::ScaleButtons() {
  if (!myPlayButton || !myPlayScale) return;
  myPlayScale->Restart(TweenDirection::Forwards);
  myPlayScale->Play(TweenDirection::Backwards);
}

void ModelPresenter::ColorButtons() {
  if (!myWWWButton || !myWWWColor) return;
  myWWWColor->Restart(TweenDirection::Forwards);
}

void ModelPresenter::AudioguidaAvailableMessageControllerON() {
  if (!myAudioGuidaAvailableMessage) return;
  SetShown(myAudioGuidaAvailableMessage, true);
  // From its place away the hint travels 814 units along x, from 802 to -12, at one height.
  AnimatePosition(*myAudioGuidaAvailableMessage, model_panels::kAudioGuideHintShown, 0.4);
}

void ModelPresenter::AudioguidaAvailableMessageControllerOFF() {
  if (!myAudioGuidaAvailableMessage) return;
  AnimatePosition(*myAudioGuidaAvailableMessage, model_panels::kAudioGuideHintAway, 0.3);
  SetShown(myAudioGuidaAvailableMessage, false);
}

}  // namespace orvella
