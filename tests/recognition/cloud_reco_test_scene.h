#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ar/cloud_recognition.h"
#include "platform/ar/image_target.h"
#include "platform/ar/tracking_engine.h"
#include "platform/engine/world.h"
#include "platform/media/video_player.h"
#include "platform/net/http_client.h"
#include "platform/ui/label.h"
#include "presenters/model3d/cloud_reco_trackable_3d_event_handler.h"
#include "presenters/model3d3d/cloud_reco_trackable_3d3d_event_handler.h"
#include "presenters/pack3d/cloud_reco_trackable_3d_pack_event_handler.h"
#include "presenters/slideshow/cloud_reco_trackable_image_slide_show_event_handler.h"
#include "presenters/video/cloud_reco_trackable_event_handler.h"
#include "presenters/video_menu/menu_video_controller.h"
#include "recognition/cloud_reco_event_handler.h"
#include "shell/camera_menu/menu_fixed_controller.h"
#include "tests/support/test_host.h"

namespace orvella {

// The camera scene as the recognition controller sees it: one template per
// content kind with its presenter, the video menu on the video template, the
// camera-view menu and an error panel whose holder is moved to show it.
class CloudRecoScene : public ::testing::Test {
 protected:
  testing::TestHost host;
  SimulatedTracking& camera = host.tracking();
  TrackingEngine engine{host.world(), camera};
  HttpClient http{HttpSettings{}, host.world().journal(), host.world().device()};  // statistics stay off

  CloudRecoEventHandler* controller = nullptr;
  CloudRecoTrackableEventHandler* video = nullptr;
  MenuVideoController* videoMenu = nullptr;
  SceneObject* cancelVideoButton = nullptr;
  CloudRecoTrackable3DEventHandler* model = nullptr;
  CloudRecoTrackable3D3DEventHandler* modelPair = nullptr;
  CloudRecoTrackable3DPackEventHandler* pack = nullptr;
  CloudRecoTrackableImageSlideShowEventHandler* slides = nullptr;
  MenuFixedController* cameraMenu = nullptr;
  SceneObject* errorHolder = nullptr;
  SceneObject* errorPanel = nullptr;
  Label* errorText = nullptr;

  // The model presenters' bundle requests end with the scene, before the
  // client they were sent through.
  ~CloudRecoScene() override { host.world().UnloadScene(); }

  // Builds the scene and runs its first frame, where recognition starts.
  void Start(bool withCancelButton = true) {
    host.world().SetService(&engine);
    host.world().SetService(&http);
    host.world().RegisterScene("Main", [this, withCancelButton](Scene& s) { Build(s, withCancelButton); });
    host.world().LoadSceneNow("Main");
    host.Step();
  }

  // Delivers a recognition result to the controller.
  void Recognise(const std::string& targetName, std::optional<std::string> metadata) {
    ASSERT_TRUE(camera.SeeSearchResult({targetName, "uid-" + targetName, std::move(metadata)}));
  }

  std::vector<std::string> arJournal() { return host.world().journal().Texts("ar"); }
  // The ar journal from this point on.
  std::size_t arMark() { return arJournal().size(); }
  std::vector<std::string> arSince(std::size_t mark) {
    std::vector<std::string> all = arJournal();
    return {all.begin() + static_cast<std::ptrdiff_t>(mark), all.end()};
  }
  // The address the video presenter holds as the one played before.
  std::string previousVideoAddress() {
    const VideoPlayer* previous = host.world().ClassState<CloudRecoTrackableEventHandler::Shared>().previousVideo;
    return previous ? previous->url() : "<none>";
  }
  // A video going on in the follow panel, which a cancel of the video ends.
  void VideoFollowing() { video->isFollow = true; }
  bool videoCancelled() const { return !video->isFollow; }

  bool logged(const std::string& fragment) { return host.world().log().Contains(fragment); }
  std::string pref(const std::string& key) { return host.world().prefs().Read(key); }

 private:
  template <class Presenter>
  Presenter& Template(Scene& s, const std::string& name, ImageTarget*& slot) {
    SceneObject& object = s.CreateObject(name);
    slot = &object.Add<ImageTarget>();
    return object.Add<Presenter>();
  }

  void Build(Scene& s, bool withCancelButton) {
    cameraMenu = &s.CreateObject("ARCamera").Add<MenuFixedController>();

    errorHolder = &s.CreateObject("CloudErrorHolder");
    errorPanel = &s.CreateObject("CloudErrorCanvas", errorHolder);
    errorPanel->SetActiveFlag(false);
    errorText = &s.CreateObject("Text", errorPanel).Add<Label>();

    SceneObject& recognition = s.CreateObject("CloudRecognition");
    recognition.Add<CloudRecognition>();
    controller = &recognition.Add<CloudRecoEventHandler>();
    controller->cloudErrorCanvas = errorPanel;
    controller->cloudErrorText = errorText;

    video = &Template<CloudRecoTrackableEventHandler>(s, "VideoTemplate", controller->targetTemplate2D);
    video->m_srcVideo = &s.CreateObject("VideoPlayer", &video->sceneObject()).Add<VideoPlayer>();
    videoMenu = &video->sceneObject().Add<MenuVideoController>();
    controller->controllerGUIVideo2D = videoMenu;
    if (withCancelButton) {
      cancelVideoButton = &s.CreateObject("CancelVideoButton");
      video->myButtonCancelVideo = cancelVideoButton;
    }
    model = &Template<CloudRecoTrackable3DEventHandler>(s, "ModelTemplate", controller->targetTemplate3D);
    modelPair = &Template<CloudRecoTrackable3D3DEventHandler>(s, "ModelPairTemplate", controller->targetTemplate3D3D);
    pack = &Template<CloudRecoTrackable3DPackEventHandler>(s, "PackTemplate", controller->targetTemplate3DPack);
    slides = &Template<CloudRecoTrackableImageSlideShowEventHandler>(s, "SlideShowTemplate",
                                                                     controller->targetTemplateImageSlideShow);
    controller->targetTemplate2D3D = &s.CreateObject("VideoModelTemplate").Add<ImageTarget>();
  }
};

}  // namespace orvella
