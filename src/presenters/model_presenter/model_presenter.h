#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ar/tracking_state.h"
#include "platform/engine/component.h"
#include "platform/engine/task.h"
#include "platform/ui/drawable_tween.h"
#include "platform/ui/vector_tween.h"
#include "presenters/action_bar/record_action_values.h"
#include "presenters/model3d/model_presenter_values.h"
#include "presenters/model_presenter/model_bundle_fetch.h"
#include "presenters/model_presenter/model_presenter_kind.h"
#include "services/web_services_manager.h"

namespace orvella {

class AudioSource;
class CloudRecoEventHandler;
class ImageTarget;
class Label;
class SceneObject;
class WebView;
struct AudioClip;
struct WebViewMessage;

// The record values the action buttons follow at each detection: absent
// (the element is missing), empty, or a link.
struct ActionLinks {
  std::optional<std::string> Facebook;
  std::optional<std::string> Www;
  std::optional<std::string> Call;
  std::optional<std::string> Pdf;
  std::optional<std::string> Play;
};

// What the presenters of models on a tracked image ("3D", "3D3D", "3DPACK")
// do alike: the model bundles fetched through the versioned cache as soon as
// the recognition controller connects a record, the model shown under the
// template object on each detection and let go on each loss, the action bar
// with its own in-app browser and countdowns, the audio guide, and the
// statistics. A derived class supplies its models and its differences
// through the hooks below, its ModelPresenterKind, and its class-wide state
// through shared().
//
// Main thread. It journals nothing itself: the platform journals what it
// shows, hides, loads, tweens and requests, and the bundle cache journals
// each bundle request ("bundle ADDRESS VERSION cached|downloaded|failed: WHY").
// Failures become log lines; nothing is raised to the user.
class ModelPresenter : public Component, public ModelPresenterValues, public TrackingStateListener {
 public:
  // Scene.
  std::string appName = "ORVELLA";
  std::shared_ptr<const AudioClip> myAudioGuideITA;  // used when a model has no sound of its own
  SceneObject* myHomeButton = nullptr;
  SceneObject* myFocusMarkerObject = nullptr;  // the scanning frame
  AlphaTween* myFocusMarker = nullptr;
  SceneObject* downloadAnimation = nullptr;
  SceneObject* downloadFinished = nullptr;
  SceneObject* downloadRefocus = nullptr;
  SceneObject* myFBButton = nullptr;
  SceneObject* myWWWButton = nullptr;
  SceneObject* myCallButton = nullptr;
  SceneObject* myInfoButton = nullptr;
  SceneObject* myPDFButton = nullptr;
  SceneObject* myPlayButton = nullptr;  // the audio guide page
  ColorTween* myWWWColor = nullptr;
  VectorTween* myPlayScale = nullptr;
  SceneObject* myMessageStartInteration = nullptr;  // the countdown panel
  Label* myMessageStartInteractionLabel = nullptr;
  SceneObject* myCancelTimerButton = nullptr;
  SceneObject* myAudioGuidaAvailableMessage = nullptr;
  SceneObject* myFXDayLight = nullptr;
  SceneObject* myPanelMenuUp = nullptr;
  SceneObject* myPanel3D = nullptr;
  std::string infoLinkITA;  // scene values only: no record sets them
  bool infoEnableToolbar = false;
  bool infoToolbarUp = false;

  // Run-time state.
  AudioSource* audi = nullptr;  // the template object's audio source, taken by ConnectForData
  std::optional<WebServicesManager> wsManager;
  CloudRecoEventHandler* cloudrecoeventhandlerforerrormessage = nullptr;
  WebView* webView = nullptr;
  AudioSource* my3DAudio = nullptr;  // the first audio source inside the model shown
  bool isBrowserOpen = false;
  bool isNightLight = false;
  bool isDayLight = true;
  bool isDownloadAnimation = false;
  bool downloadEnded = false;

  void Start() override;
  void OnDestroyed() override;

  // Detections and losses of the template's image.
  void OnTrackingStateChanged(TrackingState previous, TrackingState current) override;
  void OnTrackingFound();
  void OnTrackingLost();

  // Action bar. Each handler takes the clicked object (unused); a countdown
  // presses the social or web button as the user would.
  void OnFBButtonClicked(SceneObject* button);
  void OnWWWButtonClicked(SceneObject* button);
  void OnCallButtonClicked(SceneObject* button);
  void OnInfoButtonClicked(SceneObject* button);
  void OnPDFButtonClicked(SceneObject* button);
  void OnPlayButtonClicked(SceneObject* button);
  void OnCancelTimerButtonClicked(SceneObject* button);
  // The countdowns: one number a second, then the button pressed.
  Task TheTimePassFB(std::int32_t seconds);
  Task TheTimePassWww(std::int32_t seconds);

  // The wait after a download: the refocus hint, then listening again.
  Task Delay();

  // Run by name on repeating timers.
  void ScaleButtons();
  void ColorButtons();
  void AudioguidaAvailableMessageControllerON();
  void AudioguidaAvailableMessageControllerOFF();

  // Web view events.
  void OnPageError(WebView& view, int code, const std::string& message);
  void OnMessageReceived(WebView& view, const WebViewMessage& message);
  bool OnShouldClose(WebView& view);

  // appName followed by the kind's suffix.
  std::string BrowserOpenKey() const;
  const ModelPresenterKind& kind() const { return kind_; }
  virtual ModelPresenterShared& shared() const = 0;

 protected:
  explicit ModelPresenter(const ModelPresenterKind& kind) : kind_(kind) {}

  // ---- Hooks ----
  // The kind's own start-up steps, run before the browser is made.
  virtual void StartKindParts() {}
  // Whether a (day) model instance is there to show.
  virtual bool HasModel() const = 0;
  // Starts fetching the kind's bundles (its StartIfDownloadAssetBundle).
  virtual void StartModelDownload() = 0;
  // The instances a finished download made, one per bundle, inactive.
  virtual void TakeLoadedModels(const std::vector<SceneObject*>& instances) = 0;
  // Detection, before the renderers below the template are switched on.
  virtual void ActivateModels() = 0;
  // Detection, after the scanning frame hid: the model attached and its
  // behaviours on. False ends the handling of the detection there.
  virtual bool ShowModel() = 0;
  // Detection: the action buttons from the record (helpers below).
  virtual void ShowActionButtons() = 0;
  // Detection, last: the countdown the kind starts, if any.
  virtual void StartAutomaticOpening() = 0;
  // Loss, after the scanning frame showed: lighting and instances put away.
  virtual void HideModelForLoss() = 0;
  // Lets go of the model (its SetInstanceModelToOff); starts with ReleaseTracking.
  virtual void ReleaseModel() = 0;
  // The 3D controls (the slider) as a detection or a loss leaves them.
  virtual void ShowControls(bool /*detected*/) {}
  // A page closed: what the kind gives back to the camera view.
  virtual void RestoreCameraView() {}
  // Whether the bundle at `index` of the last download arrived.
  virtual void SetBundleLoaded(std::size_t index, bool loaded);

  // ---- Helpers for the kinds ----
  // ConnectForData's common part: the record's links, timers, toolbar flags
  // and audio flag, and the template's audio source.
  template <class Record>
  void TakeRecord(const Record& record);
  // The download: the feedback shown, deaf to tracking while it runs; then
  // the task, then cloud recognition cleared and restarted.
  void BeginDownload();
  // BASE + "/Android/" + FILE, formed afresh each time, logged.
  std::string BundleUrl(const std::string& base, const std::string& fileName);
  void StartDownloadTask(Task download);
  // The download task's steps for every bundle, in order.
  Task DownloadModels(std::vector<ModelBundleSource> sources);

  // The model's own sound, or the Italian audio guide, into audi.
  void TakeModelSound(SceneObject& instance);
  // A child of the template object at its origin, scale 1.
  void AttachUnderTarget(SceneObject& instance);
  // The tracked targets cleared and cloud recognition restarted.
  void ReleaseTracking();
  // A released instance goes with its objects (at the end of the frame) and
  // the reference is cleared: nothing uses it again, and one left below the
  // template would show once more when the next detection switches on every
  // renderer there, or lend its tagged object to the next model's look-up.
  void DestroyInstance(SceneObject*& instance);

  // Social, web, call and PDF buttons: shown for a link, hidden for the
  // empty text, left alone when the record has none.
  void ApplyLinkButtons(bool includingWeb = true);
  enum class AudioGuideRule {
    HideUnlessGiven,  // missing or empty: the button hides
    FollowRecord,     // empty: button and hint hide; missing: both stay as they are
  };
  // Given: shown, and the hint scheduled.
  void ApplyAudioGuideButton(AudioGuideRule rule);
  void ScheduleAudioGuideHint();
  void CancelAudioGuideHint();

  // A countdown (TheTimePassFB or TheTimePassWww) in place of any running one.
  void StartCountdown(Task countdown);
  // The smaller non-zero timer starts its countdown, the web one on a tie.
  void StartCountdownByTimers();
  // Countdown panel hidden and every task of this presenter stopped.
  void StopCountdown();

  void AttachToTracking();
  void DetachFromTracking();
  ImageTarget* imageTarget() const;
  // A click listener removed again when the presenter is destroyed.
  void ListenForClicks(SceneObject* button, const char* name, std::function<void(SceneObject*)> handler);

  const ActionLinks& recordLinks() const { return links_; }

 private:
  void CreateBrowser();
  void ReportInteraction();
  // The sequence of the social, web, information, PDF and audio guide
  // buttons after their statistic; whether a page opened.
  bool OpenLink(std::string& link, bool enableToolbar, bool toolbarUp);
  void LeaveForPage();
  void MarkBrowserOpen(bool open);
  void OnIsGoAR(WebView& view);
  // What closing the page by the user gives back; a page error that hid the
  // page does the same, so the camera view is never left behind a page that
  // nobody can close.
  void ClosePage(WebView& view);
  Task CountDown(std::int32_t seconds, bool social);
  bool KeySaysBrowserOpen() const;
  AudioSource* AudioSourceOfTemplate() const;

  const ModelPresenterKind& kind_;
  ActionLinks links_;
  struct Click {
    SceneObject* button;
    const char* name;
  };
  std::vector<Click> clicks_;
  std::optional<TaskId> countDown_;  // one countdown at a time
};

template <class Record>
void ModelPresenter::TakeRecord(const Record& record) {
  audi = AudioSourceOfTemplate();
  links_ = ActionLinks{record.Facebook, record.Www, record.Call, record.Pdf, record.Play};
  TakeActionBarValues(record, *this, pdfLinkITA);
  timerFacebook = record.FacebookTimerStartInteraction;
  timerWww = record.WwwTimerStartInteraction;
  disable3DAudio = record.Disable3DAudio;
}

}  // namespace orvella
