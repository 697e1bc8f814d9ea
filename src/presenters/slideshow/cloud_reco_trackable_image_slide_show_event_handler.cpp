#include "presenters/slideshow/cloud_reco_trackable_image_slide_show_event_handler.h"

#include <array>
#include <exception>

#include "platform/ar/image_target.h"
#include "platform/ar/tracking_engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "platform/ui/animate.h"
#include "platform/ui/button.h"
#include "platform/ui/image_slot.h"
#include "platform/ui/ui_object_copy.h"
#include "presenters/action_bar/attention_effects.h"
#include "presenters/slideshow/slideshow_pictures.h"
#include "presenters/video/video_panels.h"
#include "recognition/content_address.h"
#include "recognition/modal_panel.h"
#include "services/web_services_for_world.h"

namespace orvella {
namespace {

using Presenter = CloudRecoTrackableImageSlideShowEventHandler;

// Turns of the follow panel and of the action buttons (Euler degrees).
constexpr Vec3 kFollowFlipped{0, 180, 180};
constexpr Vec3 kFollowTilted{270, 0, 0};

struct FollowButton {
  SceneObject* Presenter::*button;
  const char* name;
};

const FollowButton kFollowButtons[] = {
    {&Presenter::myButtonPlayVideo, "OnPlayVideoButtonClicked"},
    {&Presenter::myButtonPauseVideo, "OnPauseVideoButtonClicked"},
    {&Presenter::myButtonCancelVideo, "OnCancelVideoButtonClicked"},
    {&Presenter::myButtonReplayVideo, "OnReplayVideoButtonClicked"},
};

Button* ButtonOn(SceneObject* object) { return object ? object->ComponentOf<Button>() : nullptr; }

}  // namespace

Presenter::Shared& Presenter::shared() const { return world().ClassState<Shared>(); }

void Presenter::Start() {
  world().Require<TrackingEngine>().camera().SetFocusMode(FocusMode::ContinuousAuto);
  wsManager.emplace(WebServicesManagerFor(world()));
  if (!modalPanel) modalPanel = ModalPanel::Instance(world());
  if (downloadRefocusImageMarkerVerticalSprite) SetShown(&downloadRefocusImageMarkerVerticalSprite->sceneObject(), false);
  shared().CountMarker = 0;
  for (SceneObject* feedback : {downloadAnimation, downloadFinished, downloadRefocus, downloadRefocusImageMarker})
    SetShown(feedback, false);
  if (EnableImageFollow) SlideFollowPanel(myPanelVideoFollow, video_panels::kFollowParked);
  if (auto* target = sceneObject().ComponentOf<ImageTarget>()) target->AddStateListener(*this);
  CallRepeating("ScaleButtons", 0.1, 4, [this] { ScaleButtons(); });
  CallRepeating("ColorButtons", 0.1, 5, [this] { ColorButtons(); });
}

void Presenter::Update() {
  if (shared().downloading) ClearStage(false);
  // Deaf with no download or hint left to register it again (a press
  // stopped them early): it listens again.
  if (trackingEventsOff_ && !shared().downloading && !(afterDownload_ && world().tasks().IsRunning(*afterDownload_)))
    ReEnableTrackingEvents();
  // Once, on the first frame: the follow panel starts empty and parked.
  if (isActiveButtonCancelVideo && EnableImageFollow && myButtonCancelVideo) {
    HideFollowFrames();
    SlideFollowPanel(shared().myPreviousPanelVideoFollow, video_panels::kFollowParked);
    SlideFollowPanel(myPanelVideoFollow, video_panels::kFollowParked);
    HideFollowButtons();
    isActiveButtonCancelVideo = false;
  }
}

void Presenter::OnDestroyed() {
  DetachFollowButtons();
  if (auto* target = sceneObject().ComponentOf<ImageTarget>()) target->RemoveStateListener(*this);
  // The class-wide panel must not outlive the scene object it names.
  SceneObject*& previous = shared().myPreviousPanelVideoFollow;
  if (previous && previous == myPanelVideoFollow) previous = nullptr;
}

void Presenter::ConnectForData(std::shared_ptr<const Marker> buttons) {
  record_ = std::move(buttons);
  URLImageMarkerFilename = record_->UrlImageMarkerFileName;
  EnableImageFollow = record_->EnableImageFollow;
  // The question state is this target's own.
  isFromMsgBoxDownload = false;
  sightingSpent_ = false;
  if (EnableImageFollow) AttachFollowButtons();
}

// ---- Tracking ----

void Presenter::OnTrackingStateChanged(TrackingState previous, TrackingState current) {
  if (IsFound(current)) {
    if (sightingSpent_) return;
    ++shared().CountMarker;
    // The scanning frame stops pulsing once an image has been seen.
    if (myFocusMarker) {
      myFocusMarker->SetRepeat(TweenRepeat::Once);
      myFocusMarker->SetFrom(0.1f);
      myFocusMarker->SetTo(0.1f);
    }
    for (SceneObject* object : {myFocusMarkerObject, myHomeButton, downloadRefocus, downloadRefocusImageMarker})
      SetShown(object, false);
    OnTrackingFound();
    return;
  }
  if (previous == TrackingState::NoPose && current == TrackingState::NoPose) return;
  sightingSpent_ = false;
  SetShown(myFocusMarkerObject, true);
  if (!EnableImageFollow || isPassedForDownload) {
    SetShown(myMessageStartInteration, false);
    StopAllTasks();
    isPassedForDownload = false;
  }
  OnTrackingLost();
}

void Presenter::OnTrackingFound() {
  if (shared().downloading) return;
  world().Require<TrackingEngine>().targetFinder().StopSearching();
  TestContentPresence();
  HideFollowFrames();
  SetShown(shared().myPreviousPanelVideoFollow, false);
  HideFollowButtons();
  ButtonsUpright();
  SetShown(myFocusMarkerObject, false);
  SlidePanel(myPanelVideo, video_panels::kVideoPanelShown);

  if (shared().isExist) {
    // A folder of another target, or of an earlier run, is read first.
    if (!spriteImages || picturesFolder_ != pathExist) {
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
  isPassedForDownload = true;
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
  pathExist = folder ? folder->string() : "";
  std::error_code error;
  shared().isExist = folder && std::filesystem::is_directory(*folder, error);
  shared().isDownload = !shared().isExist;
}

void Presenter::OnTrackingLost() {
  if (isFromMsgBoxDownload) {
    ClearStage();
    if (modalPanel) modalPanel->ClosePanel();
  }
  if (shared().downloading) {
    ClearStage();
    return;
  }
  for (SceneObject* surface : {m_Video, m_VideoVertical, m_VideoCurved, m_VideoVerticalCurved, m_VideoVerticalShield,
                               m_VideoCircle, m_VideoSquare, m_VideoBV, m_VideoCopertinaPocket, m_VideoInsegnaQuiv,
                               m_VideoIPhoneX, m_VideoSticker, m_VideoAlpha})
    SetShown(surface, false);
  // Only a slideshow on display follows; a target asked about, refused or
  // still without pictures leaves the camera view to scan.
  if (!EnableImageFollow || isFromMsgBoxDownload || !SlidesShown())
    ClearStage();
  else
    FollowOnScreen();
  RestartRecognition();
}

void Presenter::FollowOnScreen() {
  SetShown(myFocusMarkerObject, false);
  if (shared().CountMarker > 0) {
    SlidePanel(myPanelMenuUp, video_panels::kMenuShown);
    SlidePanel(myPanelVideo, video_panels::kVideoPanelShown);
    SlideFollowPanel(myPanelVideoFollow, video_panels::kFollowShown);
    for (SceneObject* button : {myWWWButton, myFBButton, myCallButton, myInfoButton, myPDFButton})
      if (button) button->transform().Rotate(Vec3{0, 0, -90});
  }
  SetShown(IsPortraitTarget() ? m_FollowVertical : m_Follow, true);
  SetShown(myButtonPlayVideo, false);
  for (SceneObject* button : {myButtonPauseVideo, myButtonCancelVideo, myButtonReplayVideo}) SetShown(button, true);
  if (myPanelVideoFollow) {
    SetShown(myPanelVideoFollow, true);
    AnimateRotation(*myPanelVideoFollow, Vec3::Zero(), 0.4);
    shared().myPreviousPanelVideoFollow = myPanelVideoFollow;
  }
}

void Presenter::RestartRecognition() {
  TargetFinder& finder = world().Require<TrackingEngine>().targetFinder();
  finder.ClearTrackedTargets();
  finder.StartSearching();
}

// ---- Slides ----

Task Presenter::BuildSlideShow() {
  RemoveSlides();
  co_await NextFrame{};
  if (!imageSlideShow || !imageSlide) {
    log().Write("The slideshow needs a slide template and a slide container");
    co_return;
  }
  for (const std::shared_ptr<const Sprite>& sprite : *spriteImages) {
    SceneObject& slide = CopyUiObject(*imageSlideShow, imageSlide);
    slide.SetName(sprite->name);
    slide.transform().SetLocalPosition(Vec3::Zero());
    if (auto* image = slide.ComponentInChildren<ImageSlot>(true)) image->SetSprite(sprite);
    if (Button* tap = slide.ComponentOf<Button>())
      tap->clickListeners().Add({this, "ClickImage"}, [this](SceneObject& clicked) { ClickImage(clicked); });
  }
  try {
    cycle_.Start(*imageSlide, Settings());
  } catch (const std::exception& error) {
    log().Write(error.what());
  }
}

// The slides of an earlier build go at once from the container, so that
// its children are only the new ones.
void Presenter::RemoveSlides() {
  cycle_.Reset();
  if (!imageSlide) return;
  for (SceneObject* slide : imageSlide->children()) {
    slide->transform().SetParent(nullptr, false);
    sceneObject().scene().Destroy(*slide);
  }
}

bool Presenter::ImageInView() const {
  const auto* target = sceneObject().ComponentOf<ImageTarget>();
  return target && IsFound(target->state());
}

bool Presenter::SlidesShown() const { return imageSlide && !imageSlide->children().empty(); }

SlideSettings Presenter::Settings() const { return {slideShowMethod, slideShowTime, slideAnimationSpeed}; }

void Presenter::NextImage() { cycle_.Next(Settings()); }

void Presenter::PreviousImage() { cycle_.Previous(Settings()); }

void Presenter::ClickImage(const SceneObject& obj) { cycle_.Click(obj); }

// ---- Panels and buttons ----

void Presenter::ClearStage(bool showHomeButton) {
  SlidePanel(myPanelMenuUp, video_panels::kMenuHidden);
  SlidePanel(myPanelVideo, video_panels::kVideoPanelHidden);
  SlideFollowPanel(myPanelVideoFollow, video_panels::kFollowAway);
  if (showHomeButton) SetShown(myHomeButton, true);
}

void Presenter::ButtonsUpright() {
  for (SceneObject* button : {myWWWButton, myFBButton, myCallButton, myInfoButton, myPDFButton})
    if (button) AnimateRotation(*button, Vec3::Zero(), 0.1);
}

void Presenter::HideFollowFrames() {
  SetShown(m_Follow, false);
  SetShown(m_FollowVertical, false);
}

void Presenter::HideFollowButtons() {
  for (const FollowButton& entry : kFollowButtons) SetShown(this->*entry.button, false);
}

void Presenter::AttachFollowButtons() {
  for (const FollowButton& entry : kFollowButtons) {
    Button* button = ButtonOn(this->*entry.button);
    if (!button) continue;
    if (entry.button == &Presenter::myButtonCancelVideo)
      button->clickListeners().Add({this, entry.name}, [this](SceneObject& go) { OnCancelVideoButtonClicked(&go); });
    else
      button->clickListeners().Add({this, entry.name}, [this, name = entry.name](SceneObject&) { log().Write(name); });
  }
}

void Presenter::DetachFollowButtons() {
  for (const FollowButton& entry : kFollowButtons)
    if (Button* button = ButtonOn(this->*entry.button)) button->clickListeners().Remove({this, entry.name});
}

void Presenter::OnCancelVideoButtonClicked(SceneObject* /*go*/) {
  SetShown(myMessageStartInteration, false);
  StopAllTasks();
  HideFollowButtons();
  ButtonsUpright();
  if (myPanelVideoFollow) AnimateRotation(*myPanelVideoFollow, kFollowTilted, 0.1);
  SlidePanel(myPanelMenuUp, video_panels::kMenuHidden);
  SlidePanel(myPanelVideo, video_panels::kVideoPanelHidden);
  SetShown(myPanelVideoFollow, false);
  SetShown(myFocusMarkerObject, true);
  SetShown(myHomeButton, true);
  DetachFollowButtons();
}

void Presenter::ScaleButtons() { PulseButton(myPDFButton); }

void Presenter::ColorButtons() { FlashButton(myWWWButton, myWWWColor); }

}  // namespace orvella
