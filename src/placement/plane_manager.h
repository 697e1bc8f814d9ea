#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "placement/placement_audio_guide.h"
#include "placement/placement_model.h"
#include "platform/engine/component.h"
#include "shell/capture/capture_countdowns.h"
#include "shell/settings/placement_settings.h"
#include "shell/settings/settings_fetcher.h"
#include "shell/web_bridge/page_message_table.h"

namespace orvella {

class Anchor;
class DeviceTracking;
class LayoutRect;
class PlaneFinder;
class Placer;
class PlacementUi;
class Renderer;
class SceneObject;
class TouchHandler;
class Transform;
class UiCamera;
class VideoNATRECController;
class WebView;
struct AudioClip;
struct HitTestResult;

enum class PlaneMode { GROUND = 0, MIDAIR = 1, PLACEMENT = 2 };

// The placement scene's controller, on the object "PlaneManager": the models
// page and the other pages of the scene in its web view, the chosen model
// (placement_model.h) put on the floor the plane finder detects, moved,
// turned and scaled with the fingers, a photo or a video of the view with
// its share page, and the model's sound with its audio guide. It follows
// the settings document, which it fetches itself at start and every 350 s,
// and deletes its media folder when it ends with its scene.
//
// Main thread. It journals nothing itself: the platform journals what it
// shows, loads, requests and places. Failures become log lines.
class PlaneManager : public Component, public CaptureCountdowns {
 public:
  // Class-wide state. The back navigation clears isAllAdded,
  // isComponentAdded and isDownload whenever it loads a scene.
  struct Shared {
    PlaneMode planeMode = PlaneMode::PLACEMENT;
    bool GroundPlaneHitReceived = false;  // an automatic hit came this frame
    bool downloading = false;             // the model bundle downloads
    bool Download = false;                // the bundle request has finished
    bool isDownload = false;              // the bundle is loaded and waits for set-up
    bool isComponentAdded = false;        // set-up done
    bool isAllAdded = false;              // set with it, cleared again in the same frame
    bool isExist = false;                 // an instance of the bundle exists
    bool anchorExists = false;
    bool isMenuCameraOn = false;          // the camera menu page is up
  };
  static Shared& shared(World& world) { return world.ClassState<Shared>(); }
  // The placement UI's title in placement mode.
  static constexpr const char* kPlacementTitle = "Place the model";
  Shared& shared() const { return shared(world()); }
  bool AnchorExists() const { return shared().anchorExists; }

  // The content server's base URL: the default settings address and the
  // host the model bundles come from.
  explicit PlaneManager(const std::string& baseUrl = "");
  const std::string& baseUrl() const { return baseUrl_; }

  // Scene.
  std::string PathForMedia;  // where the settings copy goes; deleted when the scene ends
  PlaneFinder* m_PlaneFinder = nullptr;
  SceneObject* m_AnchorPlacement = nullptr;  // below the placement anchor
  SceneObject* m_TranslationIndicator = nullptr;
  SceneObject* m_RotationIndicator = nullptr;
  Transform* m_Floor = nullptr;
  Renderer* m_ShadowPlane = nullptr;
  SceneObject* fakeCube = nullptr;  // the placement object, with a renderer of its shape
  SceneObject* menuModelsButton = nullptr;
  UiCamera* uiCamera = nullptr;
  LayoutRect* rectMenu = nullptr;
  SceneObject* downloadAnimation = nullptr;
  SceneObject* downloadFinished = nullptr;
  SceneObject* myLogoPhoto = nullptr;
  SceneObject* myCountDown = nullptr;
  SceneObject* myCountDownVideo = nullptr;
  VideoNATRECController* videoRecording = nullptr;
  SceneObject* myVideoRECOffButton = nullptr;
  std::shared_ptr<const AudioClip> myShutterCameraSound;
  SceneObject* UIMenu1 = nullptr;
  SceneObject* UIMenu2 = nullptr;
  std::int32_t Version = 0;  // of the model bundles in the bundle cache
  std::shared_ptr<const AudioClip> myAudioDefault;  // for a model without a sound

  // Working values from the settings document, copied from the downloaded
  // ones on the frame after a document changed them.
  std::string PlacementKeyword3DModelURL;
  std::string PhotoVideoURL;
  std::string SharePhotoVideoURL;
  std::string ARPageURL;
  std::string HomePageMenuURL;
  std::string Android3DScaleFactor;
  std::string IOS3DScaleFactor;  // kept, not used here
  // The downloaded home menu page, which the back navigation opens.
  std::string FROMHomePageMenuURL() const { return copies_.homePageMenuURL.value_or(""); }

  SettingsFetcher fetcher;  // SettingsURL
  bool isDownloadXML() const { return fetcher.isDownload(); }

  // Run-time state.
  WebView* webView = nullptr;  // made on first need
  Placer* placer = nullptr;
  TouchHandler* touchHandler = nullptr;
  PlacementUi* placementUI = nullptr;
  Anchor* m_PlacementAnchor = nullptr;
  std::string photoPath;
  std::string IdDimensionamentoMenu;
  bool RecordOn = false;
  std::int64_t AutomaticHitTestFrameCount = -1;
  bool isXMLUpdated = false;
  PlacementModel model;  // the chosen model and its sound
  PlacementAudioGuide audioGuide;

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

  // Scene controls.
  void OnMenuModelsButtonClick(SceneObject* button);
  void DownloadModelSelected(const std::string& keywordModel3D) { model.DownloadModelSelected(keywordModel3D); }
  void SettingModelSelected() { model.SettingModelSelected(); }
  void OnAudioguidaButtonClicked(SceneObject* button);
  void OnVideoRECButtonClicked();
  void OnVideoRECOffButtonClicked(SceneObject* button);
  void OnScreenshotSaved(const std::string& path);

  // The plane finder's hits.
  void HandleAutomaticHitTest(const HitTestResult& result);
  void HandleInteractiveHitTest(const HitTestResult* result);

  // The placement UI's modes: only placement does anything.
  void SetPlacementMode(bool active);
  void SetGroundMode(bool /*active*/) {}
  void SetMidAirMode(bool /*active*/) {}
  void PlaceObjectInMidAir(Transform* /*midAirTransform*/) {}

  // Resets and the tracking engine's notifications.
  void ResetScene();
  void ResetTrackers();
  void DeleteAnchors();
  void OnTrackingStarted();
  void OnTrackingPaused(bool paused);
  void OnDeviceTrackerStarted();

  // What the page messages use (placement_messages.h).
  WebView& PageWebView();  // made when there is none
  void UseMenuArea(WebView& view, float offset);
  void SetUiInput(bool on);
  void ShowSharePage();
  // The page's own address copies, as the settings brought them.
  const PlacementSettingCopies& downloadedCopies() const { return copies_; }

 private:
  void ApplyDownloadedCopies();
  void RegisterNotifications();
  void UnregisterNotifications();

  std::string baseUrl_;
  PlacementSettingCopies copies_;
  PageMessageTable messages_;
  DeviceTracking* tracking_ = nullptr;  // the scene's, found at start
  bool indicatorWanted_ = false;        // what this frame decided for the surface indicator
};

}  // namespace orvella
