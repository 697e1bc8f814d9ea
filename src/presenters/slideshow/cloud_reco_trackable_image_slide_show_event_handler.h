#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ar/tracking_state.h"
#include "platform/engine/component.h"
#include "platform/engine/task.h"
#include "platform/ui/slide_cycle.h"
#include "presenters/content_panels.h"
#include "presenters/download_feedback.h"
#include "presenters/sighting_gate.h"
#include "presenters/slideshow/slider_show_effects.h"
#include "presenters/tracking_attachment.h"
#include "presenters/video/surface_shape_flags.h"
#include "recognition/marker.h"
#include "services/web_services_manager.h"

namespace orvella {

class SceneObject;
struct Sprite;

// The presenter on the template of "SLIDESHOW" targets. The first time a
// target is framed it asks (when the record names a picture of the target),
// downloads the target's zip of PNG pictures into a folder of its own in the
// media folder and, at the next sighting, builds one slide per picture under
// the slide container and cycles them with fill-mask transitions. With image
// follow on, losing the target keeps the slideshow on the screen in the
// follow frame with a close button while recognition restarts.
//
// Pictures are the files directly in the folder whose names end in ".png"
// (lower case), in byte order of their names; one that does not decode is
// skipped with a log line. A folder left by an earlier run is read at the
// next sighting; a new build replaces the slides of the one before. The
// slides show through the animators of the slide template (journal "anim")
// and each slide on display is journaled on "slide" (see SlideCycle).
//
// The follow panel's play, pause and replay buttons only log their names;
// its close button acts. The action buttons are moved and turned, never
// pressed here, and the count-down panel is only hidden.
class CloudRecoTrackableImageSlideShowEventHandler : public Component,
                                                     public SurfaceShapeFlags,
                                                     public ContentPanels<SceneObject>,
                                                     public DownloadFeedback,
                                                     public TrackingStateListener {
 public:
  // Values every presenter of this class shares within one app.
  struct Shared {
    bool downloading = false;            // an archive download runs: sightings are ignored
    bool isExist = false;                // the content folder of the current target is there
    bool isDownload = false;             // the last archive download succeeded
    bool isDownloadImageMarker = false;  // a target picture came, its hint is still due
    std::int32_t CountMarker = 0;        // found reports since the presenter started
    SceneObject* myPreviousPanelVideoFollow = nullptr;
  };

  // Scene: the slides.
  SceneObject* imageSlideShow = nullptr;  // the slide template, kept hidden
  SceneObject* imageSlide = nullptr;      // the slide container
  SliderShowEffects slideShowMethod = SliderShowEffects::Horizontal;
  float slideShowTime = 4;
  float slideAnimationSpeed = 1;  // the scene sets it

  // Scene: the surfaces of the template, only hidden here (the follow
  // frames are among the panels).
  SceneObject* m_Video = nullptr;
  SceneObject* m_VideoVertical = nullptr;
  SceneObject* m_VideoCurved = nullptr;
  SceneObject* m_VideoVerticalCurved = nullptr;
  SceneObject* m_VideoVerticalShield = nullptr;
  SceneObject* m_VideoCircle = nullptr;
  SceneObject* m_VideoSquare = nullptr;
  SceneObject* m_VideoBV = nullptr;
  SceneObject* m_VideoCopertinaPocket = nullptr;
  SceneObject* m_VideoInsegnaQuiv = nullptr;
  SceneObject* m_VideoIPhoneX = nullptr;
  SceneObject* m_VideoSticker = nullptr;
  SceneObject* m_VideoAlpha = nullptr;

  // Set by the recognition controller before ConnectForData (the shape
  // flags too, of which only the portrait ones matter here).
  std::string TargetName;
  std::string UniqueTargetId;
  std::optional<std::string> URLZipFilename;
  std::optional<std::string> URLImageMarkerFilename;
  bool EnableImageFollow = true;

  // Run-time state besides the DownloadFeedback's (its message box is
  // looked up when the component starts, unless set).
  std::optional<WebServicesManager> wsManager;
  // The pictures of the folder they were read from; none until a download
  // or a sighting of a present folder reads them.
  std::optional<std::vector<std::shared_ptr<const Sprite>>> spriteImages;
  std::string pathExist;          // the current target's content folder
  std::string strUnzippedFolder;  // "/" + the archive's name without ".zip"
  bool isPassedForDownload = false;  // the last sighting went into the download path

  // Life cycle.
  void Start() override;
  void Update() override;
  void OnDestroyed() override;

  // From the recognition controller, with the target's record.
  void ConnectForData(std::shared_ptr<const Marker> buttons);
  const std::shared_ptr<const Marker>& connectedRecord() const { return record_; }

  void OnTrackingStateChanged(TrackingState previous, TrackingState current) override;

  // The slideshow, for scene controls too.
  void NextImage();
  void PreviousImage();
  void ClickImage(const SceneObject& obj);
  SceneObject* currentObj() const { return cycle_.currentObj(); }
  float waitForNextClick() const { return cycle_.waitForNextClick(); }
  bool onHoldNextClick() const { return cycle_.onHoldNextClick(); }
  bool onHoldPreviousClick() const { return cycle_.onHoldPreviousClick(); }
  SlideCycle& cycle() { return cycle_; }

  // The download question's answers.
  void YesFunction();
  void NoFunction();

  // The follow panel's close button.
  void OnCancelVideoButtonClicked(SceneObject* go);

  // Attention effects, on repeating timers from the start.
  void ScaleButtons();
  void ColorButtons();

  Shared& shared() const;

 private:
  void OnTrackingFound();
  void OnTrackingLost();
  void FollowOnScreen();
  void TestContentPresence();
  Task BuildSlideShow();
  void RemoveSlides();
  SlideSettings Settings() const;
  bool SlidesShown() const;

  // Download (slideshow_download.cpp).
  void OpenMsgBoxDownload();
  Task DownloadImageMarker(std::string strURL);
  void StartDownload();
  Task DownloadContents(std::string strURL);
  Task AfterDownload();
  void StopTrackingEvents();
  void ReEnableTrackingEvents();

  std::shared_ptr<const Marker> record_;
  SlideCycle cycle_{*this, [this] { NextImage(); }};
  std::filesystem::path picturesFolder_;  // where spriteImages were read from
  std::optional<TaskId> afterDownload_;
  std::optional<TaskId> build_;
  TrackingAttachment tracking_{*this, *this};
  // Spent at No or a failed download.
  SightingGate sightings_;
};

}  // namespace orvella
