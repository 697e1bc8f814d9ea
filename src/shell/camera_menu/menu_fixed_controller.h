#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/component.h"
#include "services/web_services_manager.h"
#include "shell/camera_menu/shake_detector.h"
#include "shell/capture/capture_countdowns.h"
#include "shell/settings/camera_menu_settings.h"
#include "shell/settings/settings_fetcher.h"
#include "shell/web_bridge/page_message_table.h"

namespace orvella {

class Label;
class LayoutRect;
class SceneObject;
class Toggle;
class UiCamera;
class VideoNATRECController;
class WebView;
struct AudioClip;

// The fixed menu over the camera view, on "ARCamera". It keeps the buttons
// that stay on screen while targets are recognised (main menu at the top;
// placement, camera menu and flashlight at the bottom; stop recording; the
// toggle that skips the onboarding page), opens the app's pages in its web
// view, follows the settings document, drives the photo and video
// countdowns and the end of a recording, resets the stored content, shows
// the device panel when the phone is shaken, starts the location service for
// the statistics, registers the device, and quits the app on Back or Menu.
class MenuFixedController : public Component, public CaptureCountdowns {
 public:
  // Class-wide: the photo and video menu is open.
  struct Shared {
    bool isMenuCameraOn = false;
  };
  static bool IsMenuCameraOn(World& world) { return world.ClassState<Shared>().isMenuCameraOn; }

  // Without a base URL the settings documents are fetched from the bare
  // paths (a scene made without configuration).
  explicit MenuFixedController(const std::string& baseUrl = "");

  // Working values: the scene may preset them; the frame after a document
  // brought anything copies every downloaded value over them.
  std::string PathForMedia;
  std::string AppName;
  std::string HomePageMenuURL;
  bool HomePageMenuEnableToolbar = false;
  bool HomePageMenuToolbarUp = false;
  std::string markerARLink;
  std::string infoLink;
  bool InfoEnableToolbar = false;
  bool InfoToolbarUp = false;
  std::string privacyLink;
  bool PrivacyEnableToolbar = false;
  bool PrivacyToolbarUp = false;
  std::string HomePageToOpen;
  bool HomePageEnableToolbar = false;
  bool HomePageToolbarUp = false;
  bool HomePageEnabled = false;
  std::string PlacementKeyword3DModelURL;
  std::string PhotoVideoURL;
  std::string SharePhotoVideoURL;
  std::string PlacementPageURL;
  std::string MenuSliderURL;
  // Only from the scene.
  std::string istruzioniLink;
  std::string ARPageURL;

  SettingsFetcher fetcher;  // SettingsURL, TutorURL
  std::optional<WebServicesManager> wsManager;

  // The current target, written by the recognition controller.
  std::string TargetName;
  std::string UniqueTargetId;

  // Web views: the current main one (replaced by most page buttons) and the
  // slide-in menu's, which the scene gives.
  WebView* webView = nullptr;
  WebView* myWebMenuSlider = nullptr;
  LayoutRect* rectMenu = nullptr;
  std::string IdDimensionamentoMenu;

  // Scene objects. Buttons carry a Button; any may be missing.
  SceneObject* myMainMenuButtonUP = nullptr;
  SceneObject* myGoPlacementButtonDOWN = nullptr;
  SceneObject* myCameraMenuButtonDOWN = nullptr;
  SceneObject* myFlashLightButton = nullptr;
  SceneObject* MyFlashLightOn = nullptr;
  SceneObject* MyFlashLightOff = nullptr;
  SceneObject* myFlashLightButtonOFF = nullptr;
  SceneObject* myMainMenuSliderObject = nullptr;
  SceneObject* myHomeButtonSlider = nullptr;
  SceneObject* myMarkerButton = nullptr;
  SceneObject* myIstruzioniButton = nullptr;
  SceneObject* myInfoButton = nullptr;
  SceneObject* myPrivacyButton = nullptr;
  SceneObject* myResetAppButton = nullptr;
  SceneObject* myCloseMenuButton = nullptr;
  SceneObject* myClosePageControlButton = nullptr;
  Toggle* myClosePageControlToggle = nullptr;
  SceneObject* myCloseMenuHiddenButton = nullptr;
  SceneObject* myCloseCameraMenuHiddenButton = nullptr;
  SceneObject* myMenuCameraSliderObject = nullptr;
  SceneObject* myMenuCameraVideoSliderObject = nullptr;
  SceneObject* myVideoRECButton = nullptr;
  SceneObject* myVideoRECOffButton = nullptr;
  SceneObject* myMessageStartInteraction = nullptr;
  SceneObject* myFocusMarker = nullptr;
  SceneObject* myLogoPhoto = nullptr;
  SceneObject* myCountDown = nullptr;
  SceneObject* myCountDownVideo = nullptr;
  SceneObject* myResetAppMessage = nullptr;
  SceneObject* infoDevice = nullptr;
  SceneObject* myMenus = nullptr;
  Label* myMessageLabel = nullptr;  // where ShowMessage's text is drawn
  std::shared_ptr<const AudioClip> myResetPageControlSound;
  std::shared_ptr<const AudioClip> myShutterCameraSound;

  // Run-time state (the countdown flags come from CaptureCountdowns).
  bool lightOn = false;
  bool RecordOn = false;
  bool videoRecOffButtonClicked = false;
  std::string photoPath;
  VideoNATRECController* videoRecording = nullptr;
  int countBrowser = 0;
  bool isInfoDeviceEnabled = false;
  bool displayMessage = false;
  std::string infoMessage;
  ShakeDetector shake;

  void Start() override;
  void Update() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;
  void OnFocusChanged(bool hasFocus) override;

  // The private prefix of the HIDEPC key and that key.
  const std::string& appName() const { return copies_.appName; }
  std::string HidePageKey() const { return copies_.appName + "HIDEPC"; }

  // Buttons.
  void OnFlashLightButtonClicked();
  void OnMainMenuButtonClicked();
  void OnCloseMainMenuButtonClicked();
  void OnCloseCameraMenuButtonClicked();
  void OnHomeMenuButtonClicked();
  void OnGoToGroundButtonClicked();
  void OnCameraMenuButtonClicked();
  void OnVideoRECOffButtonClicked();
  void OnIstruzioniButtonClicked();
  void OnClosePageControlButtonClicked();
  // Information, marker, privacy and reset are the slide-in page's messages.
  void OnInfoButtonClicked() {}
  void OnMarkerButtonClicked() {}
  void OnPrivacyButtonClicked() {}
  void OnResetAppButtonClicked() {}
  // For scene bindings and page messages.
  void OnHomeButtonClicked();
  void OnCameraMenuVideoButtonClicked();
  void OnVideoRECButtonClicked();
  void ShowMessage(const std::string& msg, double duration);
  void HideMessage();

  void LoadVerifyAppSettings() { fetcher.LoadVerifyAppSettings(); }
  // The tutorial document's fetch: no flow starts it.
  Task DownloadTutor(std::string url);
  // The screenshot package's "saved" event.
  void OnScreenshotSaved(const std::string& path);
  void PlaySoundOneShot(const std::shared_ptr<const AudioClip>& clip);

  // What the pages' messages use (camera_menu_messages.h).
  // The main web view, made when there is none.
  WebView& MainWebView() { return webView ? *webView : NewWebView(); }
  // The home menu page full screen in `view`, its toolbar by the home-menu flags.
  void ShowHomeMenuPage(WebView& view);
  // Closes the slide-in menu: slider away, its page hidden, bottom buttons back.
  void CloseSlideInMenu();
  // A page full screen in the main web view; an empty link opens nothing.
  void OpenFullScreenPage(const std::string& link, bool enableToolbar, bool toolbarUp);
  // Empties the stored content and shows the reset notice for 4 seconds.
  void ResetApp();
  void UseMenuArea(WebView& view, float offset);
  void SetBottomButtonsShown(bool shown);
  void SetShown(SceneObject* object, bool shown);
  void SetUiInput(bool on);

 private:
  void ApplyDownloadedCopies();
  void OpenAutomaticHomePage();
  void TakeQueuedCaptures();
  void DetectShake();
  // Forgets the current main web view and makes a fresh one with the menu's
  // handlers; the slide-in handler stays as it is.
  WebView& NewWebView();
  void RegisterButtons();
  void UnregisterButtons();
  Task SwitchTorch(bool on);
  Task HideResetNotice();
  Task ShowSliderWhenLoaded();

  UiCamera* uiCamera_ = nullptr;
  CameraMenuSettingCopies copies_;
  bool isXMLUpdated_ = false;
  PageMessageTable mainPage_;
  PageMessageTable slideInMenu_;
};

}  // namespace orvella
