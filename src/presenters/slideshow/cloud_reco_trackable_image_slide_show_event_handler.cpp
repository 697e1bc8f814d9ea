/*
 * Carries a slideshow target from its sighting to slides on the screen. A tracking report passes
 * the sighting gate; a found one leads to OnTrackingFound, which checks for the target's folder
 * and either builds the slides in a task or goes to the question or the download. A loss hides the
 * surfaces, then puts the panels away or lets the slideshow follow on the screen. The state behind
 * shared() is common to the presenters of this class, so a download by one makes the others ignore
 * their sightings. ConnectForData supplies the target's record and clears the answer given for the
 * one before.
 */
#include "presenters/slideshow/cloud_reco_trackable_image_slide_show_event_handler.h"

#include <exception>

#include "platform/ar/tracking_engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "platform/ui/animate.h"
#include "platform/ui/button.h"
#include "platform/ui/image_slot.h"
#include "platform/ui/ui_object_copy.h"
#include "presenters/action_bar/attention_effects.h"
#include "presenters/recognition_restart.h"
#include "presenters/scan_frame.h"
#include "presenters/slideshow/slideshow_pictures.h"
#include "presenters/video/video_panels.h"
#include "recognition/content_address.h"
#include "recognition/modal_panel.h"
#include "services/web_services_for_world.h"

namespace orvella {
namespace {

using Presenter = CloudRecoTrackableImageSlideShowEventHandler;

// Turns of the follow panel (Euler degrees).
constexpr Vec3 kFollowFlipped{0, 180, 180};
constexpr Vec3 kFollowTilted{270, 0, 0};

}  // namespace

// The state belongs to the world and not to this presenter, which is why a const method can hand
// out a reference that allows changes.
Presenter::Shared& Presenter::shared() const { return world().ClassState<Shared>(); }

void Presenter::Start() {
  world().Require<TrackingEngine>().camera().SetFocusMode(FocusMode::ContinuousAuto);
  wsManager.emplace(WebServicesManagerFor(world()));
  if (!modalPanel) modalPanel = ModalPanel::Instance(world());
  shared().CountMarker = 0;
  HideFeedback();
  if (EnableImageFollow) SlideFollowPanel(myPanelVideoFollow, video_panels::kFollowParked);
  // Registering makes the target report its current state at once, so the services, the message
  // box and the counter have to be set before this.
  tracking_.Attach();
  CallRepeating("ScaleButtons", 0.1, 4, [this] { ScaleButtons(); });
  CallRepeating("ColorButtons", 0.1, 5, [this] { ColorButtons(); });
}

void Presenter::Update() {
  if (shared().downloading) PanelsAway(false);
  // Deaf with no download or hint left to register it again (a press
  // stopped them early): it listens again.
  if (tracking_.suspended() && !shared().downloading &&
      !(afterDownload_ && world().tasks().IsRunning(*afterDownload_)))
    ReEnableTrackingEvents();
  ParkFollowPanelOnce(EnableImageFollow, shared().myPreviousPanelVideoFollow);
}

void Presenter::OnDestroyed() {
  StopListeningToFollowButtons(this);
  tracking_.Detach();
  // The class-wide panel must not outlive the scene object it names.
  SceneObject*& previous = shared().myPreviousPanelVideoFollow;
  // Only the presenter whose own panel is remembered clears the entry; a panel of another
  // presenter stays remembered.
  if (previous && previous == myPanelVideoFollow) previous = nullptr;
}

void Presenter::ConnectForData(std::shared_ptr<const Marker> buttons) {
  record_ = std::move(buttons);
  URLImageMarkerFilename = record_->UrlImageMarkerFileName;
  EnableImageFollow = record_->EnableImageFollow;
  // The question state is this target's own.
  isFromMsgBoxDownload = false;
  // A No or a failed download for the former target must not silence the first sighting of this
  // one.
  sightings_.SetSpent(false);
  if (!EnableImageFollow) return;
  // The listeners are registered under this presenter as their key. OnCancelVideoButtonClicked and
  // OnDestroyed remove them by it, which matters because the lambda holds a plain pointer to the
  // presenter.
  ListenToFollowButtons(this, [this](FollowButton which, SceneObject& clicked) {
    if (which == FollowButton::Cancel)
      OnCancelVideoButtonClicked(&clicked);
    else
      log().Write(FollowButtonHandlerName(which));
  });
}

// ---- Tracking ----

void Presenter::OnTrackingStateChanged(TrackingState previous, TrackingState current) {
  const SightingGate::Report report = sightings_.Read(previous, current);
  if (report == SightingGate::Report::Ignored) return;
  if (report == SightingGate::Report::Found) {
    ++shared().CountMarker;
    KeepScanFrameFaint(myFocusMarker);
    for (SceneObject* object : {myFocusMarkerObject, myHomeButton, downloadRefocus, downloadRefocusImageMarker})
      SetShown(object, false);
    OnTrackingFound();
    return;
  }
  SetShown(myFocusMarkerObject, true);
  // A loss on the download path ends the fetch of the question's picture, so that no question
  // opens for an image that is gone. With follow on and slides in use the tasks run on, because
  // the slideshow is to stay on the screen.
  if (!EnableImageFollow || isPassedForDownload) {
    SetShown(myMessageStartInteration, false);
    StopAllTasks();
    isPassedForDownload = false;
  }
  OnTrackingLost();
}

void Presenter::OnTrackingFound() {
  // The flag can be up for another presenter's download, as this one is unregistered during its
  // own.
  if (shared().downloading) return;
  world().Require<TrackingEngine>().targetFinder().StopSearching();
  // Sets pathExist and isExist, on which the branches below depend.
  TestContentPresence();
  ClearFollowPanel(shared().myPreviousPanelVideoFollow);
  ButtonsUpright();
  SetShown(myFocusMarkerObject, false);
  SlidePanel(myPanelVideo, video_panels::kVideoPanelShown);

  if (shared().isExist) {
    // A folder of another target, or of an earlier run, is read first.
    if (!spriteImages || picturesFolder_ != pathExist) {
      // Folder and pictures are kept together, so a later sighting of the same folder builds from
      // memory without decoding again.
      picturesFolder_ = pathExist;
      spriteImages = LoadSlideshowPictures(picturesFolder_, log());
    }
    if (!spriteImages->empty()) {
      // One build at a time: a second would add its slides to the first's.
      if (build_) StopTask(*build_);
      build_ = StartTask(BuildSlideShow());
    }
    if (EnableImageFollow && myPanelVideoFollow) AnimateRotation(*myPanelVideoFollow, kFollowFlipped, 0.1);
    return;
  }
  if (EnableImageFollow) {
    HideFollowFrames();
    if (myPanelVideoFollow) AnimateRotation(*myPanelVideoFollow, kFollowTilted, 0.1);
  }
  // Tells the loss that follows to stop the tasks, even with image follow on.
  isPassedForDownload = true;
  // A missing and an empty picture address count alike: there is nothing to ask with, so the
  // download starts unasked.
  if (URLImageMarkerFilename.value_or("").empty())
    StartDownload();
  else
    OpenMsgBoxDownload();
}

// The folder is named after the address as it is fetched, blanks trimmed,
// or an address written with blanks would never be found again.
void Presenter::TestContentPresence() {
  const std::optional<std::filesystem::path> folder =
      SlideshowFolder(world().storage().root(), NormalisedContentAddress(URLZipFilename.value_or("")));
  // An address that yields no folder leaves the path empty and isExist false. The sighting then
  // takes the download path, where the attempt ends in a logged failure.
  pathExist = folder ? folder->string() : "";
  std::error_code error;
  // The overload with an error code makes a path that cannot be examined count as absent instead
  // of throwing; a plain file of that name counts as absent too.
  shared().isExist = folder && std::filesystem::is_directory(*folder, error);
  shared().isDownload = !shared().isExist;
}

void Presenter::OnTrackingLost() {
  if (isFromMsgBoxDownload) {
    PanelsAway();
    if (modalPanel) modalPanel->ClosePanel();
  }
  if (shared().downloading) {
    PanelsAway();
    return;
  }
  for (SceneObject* surface : {m_Video, m_VideoVertical, m_VideoCurved, m_VideoVerticalCurved, m_VideoVerticalShield,
                               m_VideoCircle, m_VideoSquare, m_VideoBV, m_VideoCopertinaPocket, m_VideoInsegnaQuiv,
                               m_VideoIPhoneX, m_VideoSticker, m_VideoAlpha})
    SetShown(surface, false);
  // Only a slideshow on display follows; a target asked about, refused or
  // still without pictures leaves the camera view to scan.
  if (!EnableImageFollow || isFromMsgBoxDownload || !SlidesShown())
    PanelsAway();
  else
    FollowOnScreen();
  // The sighting stopped the search, so it has to start again whether the slides follow or not.
  RestartRecognition(world());
}

void Presenter::FollowOnScreen() {
  // CountMarker counts the found reports of all presenters of this class, not just of this one.
  SlideInForFollow(shared().CountMarker);
  SetShown(FollowFrameFor(IsPortraitTarget()), true);
  RaiseFollowPanel(shared().myPreviousPanelVideoFollow);
}

// ---- Slides ----

Task Presenter::BuildSlideShow() {
  RemoveSlides();
  co_await NextFrame{};
  if (!imageSlideShow || !imageSlide) {
    log().Write("The slideshow needs a slide template and a slide container");
    co_return;
  }
  // OnTrackingFound starts this task only once spriteImages holds at least one picture, which this
  // dereference relies on.
  for (const std::shared_ptr<const Sprite>& sprite : *spriteImages) {
    SceneObject& slide = CopyUiObject(*imageSlideShow, imageSlide);
    slide.SetName(sprite->name);
    slide.transform().SetLocalPosition(Vec3::Zero());
    if (auto* image = slide.ComponentInChildren<ImageSlot>(true)) image->SetSprite(sprite);
    // A template without a button gives slides that cannot be tapped; they are still built and
    // cycled.
    if (Button* tap = slide.ComponentOf<Button>())
      tap->clickListeners().Add({this, "ClickImage"}, [this](SceneObject& clicked) { ClickImage(clicked); });
  }
  try {
    // A failure to start is caught here so that it ends as a log line and does not leave the task
    // as an exception.
    cycle_.Start(*imageSlide, Settings());
  } catch (const std::exception& error) {
    log().Write(error.what());
  }
}

// The slides of an earlier build go at once from the container, so that
// its children are only the new ones.
void Presenter::RemoveSlides() {
  // The cycle lets go first, or it would be left working on slides that are about to be destroyed.
  cycle_.Reset();
  if (!imageSlide) return;
  for (SceneObject* slide : imageSlide->children()) {
    slide->transform().SetParent(nullptr, false);
    sceneObject().scene().Destroy(*slide);
  }
}

// Goes by the container's children, so it is false from RemoveSlides until the first new copy is
// made a frame later.
bool Presenter::SlidesShown() const { return imageSlide && !imageSlide->children().empty(); }

// Put together anew for each step, so a change to the public fields counts from the next step on.
SlideSettings Presenter::Settings() const { return {slideShowMethod, slideShowTime, slideAnimationSpeed}; }

// Also the callback given to cycle_, so the steps it asks for itself use the same settings.
void Presenter::NextImage() { cycle_.Next(Settings()); }

void Presenter::PreviousImage() { cycle_.Previous(Settings()); }

void Presenter::ClickImage(const SceneObject& obj) { cycle_.Click(obj); }

// ---- Buttons ----

void Presenter::OnCancelVideoButtonClicked(SceneObject* /*go*/) {
  SetShown(myMessageStartInteration, false);
  // This can end a download or its hint while tracking is suspended; Update then notices and
  // registers the listener again.
  StopAllTasks();
  CloseFollowPanel(kFollowTilted);
  // After the close button the follow buttons stay unheard until ConnectForData registers them
  // again.
  StopListeningToFollowButtons(this);
}

void Presenter::ScaleButtons() { PulseButton(myPDFButton); }

void Presenter::ColorButtons() { FlashButton(myWWWButton, myWWWColor); }

}  // namespace orvella
