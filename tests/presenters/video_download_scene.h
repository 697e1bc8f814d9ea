#pragma once
// The video path against the content server in-process on 127.0.0.1: the
// recognition controller, the video template with its presenter and video
// menu, the download feedback, the question's panel, the social and web
// buttons and the count-down message.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ar/cloud_recognition.h"
#include "platform/ar/image_target.h"
#include "platform/ar/tracking_engine.h"
#include "platform/media/surface.h"
#include "platform/media/video_player.h"
#include "platform/ui/button.h"
#include "platform/ui/image_slot.h"
#include "platform/ui/label.h"
#include "presenters/video/cloud_reco_trackable_event_handler.h"
#include "presenters/video_menu/menu_video_controller.h"
#include "recognition/cloud_reco_event_handler.h"
#include "recognition/modal_panel.h"
#include "recognition/modal_panel_scene.h"
#include "tests/support/content_server_host.h"

namespace orvella {

inline std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// What a record names on the server.
struct Content {
  std::string zip;      // the archive's address as the metadata writes it
  std::string picture;  // the target picture's address; empty asks nothing
  std::string video = "/media/poster/poster.mp4";
  bool portrait = false;
  std::string more = "";  // further elements of the record
};

class VideoDownloadScene : public ::testing::Test {
 protected:
  void SetUp() override {
    world().SetService<TrackingEngine>(&engine);
    env.Serve("/media/poster/poster.png",
              FileBytes(std::filesystem::path(ORVELLA_SOURCE_DIR) / "demo/content/media/targets/poster/poster.png"));
    env.ServeZip("/media/poster/poster.zip", {{"poster.mp4", "frames"}, {"poster.mp4.len", "8"}});
    world().RegisterScene("Main", [this](Scene& scene) { Build(scene); });
    world().LoadSceneNow("Main");
    host().Step();
  }

  World& world() { return env.world(); }
  testing::TestHost& host() { return env.host(); }
  std::filesystem::path Media() const { return env.storage() / "Quiv1" / "Orvella"; }

  // The image recognised with a record of `kind`, then seen by the camera. A
  // cleared target keeps its last state, so a sighting after a loss that
  // cleared it reports another "found" state.
  void Sight(const std::string& name, const Content& content, TrackingState state = TrackingState::Tracked,
             const std::string& kind = "2D") {
    std::string children = "<urlVideoFileName>" + env.Url(content.video) + "</urlVideoFileName>";
    children += "<urlZipFileName>" + content.zip + "</urlZipFileName>";
    if (!content.picture.empty()) children += "<urlImageMarkerFileName>" + content.picture + "</urlImageMarkerFileName>";
    if (content.portrait) children += "<enableVerticalMarker>true</enableVerticalMarker>";
    children += content.more;
    // The database keeps a byte-order mark ahead of the XML.
    const std::string metadata = "\xEF\xBB\xBF<cloudMarker><markers><marker id=\"" + kind + "\">" + children +
                                 "</marker></markers></cloudMarker>";
    ASSERT_TRUE(camera.SeeSearchResult({name, "uid-" + name, metadata}));
    Track(name, state);
  }
  void Track(const std::string& name, TrackingState state) {
    ASSERT_TRUE(camera.SeeTrackingState(name, state));
    host().Step();
  }
  void Settle() { ASSERT_TRUE(env.Settle()); }
  void Answer(bool yes) {
    Button* button = yes ? panel->Button2 : panel->Button3;
    ASSERT_EQ(button->label()->text(), yes ? "YES" : "NO");
    ASSERT_TRUE(button->Click());
  }

  bool QuestionShown() const { return panel->ModalPanelObject->activeFlag(); }
  bool Shown(const SceneObject* object) const { return object->activeInTree(); }
  bool Shown(const Component* slot) const { return Shown(&slot->sceneObject()); }
  // The addresses fetched (statistics are posted, content is got).
  std::vector<std::string> Fetched() {
    std::vector<std::string> urls;
    for (const std::string& line : env.Requests())
      if (line.rfind("GET ", 0) == 0) urls.push_back(line.substr(4, line.find(" -> ") - 4));
    return urls;
  }
  std::vector<std::string> DownloadsStarted() {
    constexpr std::string_view kStart = "DOWNLOAD Contenuti : ";
    std::vector<std::string> urls;
    for (const std::string& line : world().log().Lines())
      if (line.rfind(kStart, 0) == 0) urls.push_back(line.substr(kStart.size()));
    return urls;
  }
  std::vector<std::string> Answers() { return Reported("previewMarker"); }
  // Bodies of the statistics the server stored for one request type.
  std::vector<std::string> Reported(const std::string& request) {
    std::vector<std::string> bodies;
    for (const auto& report : env.server().StoredReports())
      if (report.request == request) bodies.push_back(report.body);
    return bodies;
  }

  testing::ContentServerHost env;
  SimulatedTracking& camera = env.host().tracking();
  TrackingEngine engine{env.world(), camera};
  CloudRecoTrackableEventHandler* video = nullptr;
  MenuVideoController* menu = nullptr;
  ModalPanel* panel = nullptr;

 private:
  void Build(Scene& s) {
    SceneObject& recognition = s.CreateObject("CloudRecognition");
    recognition.Add<CloudRecognition>();
    auto& controller = recognition.Add<CloudRecoEventHandler>();

    SceneObject& templ = s.CreateObject("targetTemplate2D");
    controller.targetTemplate2D = &templ.Add<ImageTarget>();
    video = &templ.Add<CloudRecoTrackableEventHandler>();
    menu = &templ.Add<MenuVideoController>();
    controller.controllerGUIVideo2D = menu;
    video->m_srcVideo = &s.CreateObject("Player", &templ).Add<VideoPlayer>();
    video->m_Video = &s.CreateObject("Video", &templ).Add<Surface>();
    SceneObject& canvas = s.CreateObject("Canvas");
    video->myPanelMenuUp = &s.CreateObject("PanelMenuUp", &canvas);
    video->myPanelVideo = &s.CreateObject("PanelVideo", &canvas);
    video->myPanelVideoFollow = &s.CreateObject("PanelVideoFollow", &canvas);
    video->myHomeButton = &s.CreateObject("HomeButton", &canvas);
    video->myFocusMarkerObject = &s.CreateObject("FocusMarker", &canvas);
    menu->myFBButton = video->myFBButton = &s.CreateObject("FBButton", &canvas).Add<Button>().sceneObject();
    menu->myWWWButton = video->myWWWButton = &s.CreateObject("WWWButton", &canvas).Add<Button>().sceneObject();
    video->myMessageStartInteration = &s.CreateObject("CountDown", &canvas);
    video->myMessageStartInteration->SetActiveFlag(false);
    video->myMessageStartInteractionLabel = &s.CreateObject("CountDownNumber", video->myMessageStartInteration).Add<Label>();
    video->downloadAnimation = &s.CreateObject("downloadAnimation", &canvas);
    video->downloadFinished = &s.CreateObject("downloadFinished", &canvas);
    video->downloadRefocus = &s.CreateObject("downloadRefocus", &canvas);
    video->downloadRefocusImageMarker = &s.CreateObject("downloadRefocusImageMarker", &canvas);
    video->downloadRefocusImageMarkerSprite =
        &s.CreateObject("Landscape", video->downloadRefocusImageMarker).Add<ImageSlot>();
    video->downloadRefocusImageMarkerVerticalSprite =
        &s.CreateObject("Portrait", video->downloadRefocusImageMarker).Add<ImageSlot>();
    video->modalPanelObject = &s.CreateObject("QuestionLandscape", &canvas);
    video->modalPanelIconObject = &s.CreateObject("QuestionLandscapeIcon", &canvas);
    video->modalPanelVerticalObject = &s.CreateObject("QuestionPortrait", &canvas);
    video->modalPanelIconVerticalObject = &s.CreateObject("QuestionPortraitIcon", &canvas);
    panel = &AddModalPanel(s, &canvas);
  }
};

}  // namespace orvella
