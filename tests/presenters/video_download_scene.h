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

#include "platform/media/surface.h"
#include "platform/media/video_player.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "presenters/video/cloud_reco_trackable_event_handler.h"
#include "presenters/video_menu/menu_video_controller.h"
#include "tests/presenters/content_download_scene.h"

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

class VideoDownloadScene : public ContentDownloadScene {
 protected:
  using ContentDownloadScene::Shown;

  void SetUp() override {
    env.Serve("/media/poster/poster.png",
              FileBytes(std::filesystem::path(ORVELLA_SOURCE_DIR) / "demo/content/media/targets/poster/poster.png"));
    env.ServeZip("/media/poster/poster.zip", {{"poster.mp4", "frames"}, {"poster.mp4.len", "8"}});
    ContentDownloadScene::SetUp();
  }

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
    ASSERT_NO_FATAL_FAILURE(Recognise(name, kind, children));
    Track(name, state);
  }

  bool Shown(const Component* slot) const { return Shown(&slot->sceneObject()); }
  std::vector<std::string> DownloadsStarted() {
    constexpr std::string_view kStart = "DOWNLOAD Contenuti : ";
    std::vector<std::string> urls;
    for (const std::string& line : world().log().Lines())
      if (line.rfind(kStart, 0) == 0) urls.push_back(line.substr(kStart.size()));
    return urls;
  }

  CloudRecoTrackableEventHandler* video = nullptr;
  MenuVideoController* menu = nullptr;

 private:
  void Build(Scene& s) override {
    auto& controller = AddRecognition(s);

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
    AddDownloadFeedback(s, canvas, *video, true);
  }
};

}  // namespace orvella
