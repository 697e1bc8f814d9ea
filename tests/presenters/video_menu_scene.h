#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ar/cloud_recognition.h"
#include "platform/ar/image_target.h"
#include "platform/ar/tracking_engine.h"
#include "platform/engine/world.h"
#include "platform/media/surface.h"
#include "platform/media/video_player.h"
#include "platform/net/http_client.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/web/web_view.h"
#include "presenters/video/cloud_reco_trackable_event_handler.h"
#include "presenters/video_menu/menu_video_controller.h"
#include "recognition/cloud_reco_event_handler.h"
#include "services/web_services_manager.h"
#include "tests/platform/net/unused_port.h"
#include "tests/support/http_settle.h"
#include "tests/support/test_host.h"

namespace orvella {

// The camera scene's video path: the recognition controller with its error
// panel, and the video template carrying the video presenter and the video
// menu, which share the panels, the surfaces and the six action buttons.
// Statistics go to a local port where nobody listens, so every report shows
// on the journal once it has failed; page addresses in the metadata do the
// same unless a test takes the network away.
class VideoMenuScene : public ::testing::Test {
 protected:
  testing::TestHost host;
  std::unique_ptr<HttpClient> http = std::make_unique<HttpClient>(HttpSettings{}, world().journal(), world().device());
  SimulatedTracking& camera = host.tracking();
  TrackingEngine engine{world(), camera};
  const std::string pages = testing::UnreachableUrl("");

  CloudRecoEventHandler* controller = nullptr;
  SceneObject* errorPanel = nullptr;
  Label* errorText = nullptr;
  CloudRecoTrackableEventHandler* video = nullptr;
  MenuVideoController* menu = nullptr;

  VideoMenuScene() {
    world().SetService<HttpClient>(http.get());
    world().SetService<TrackingEngine>(&engine);
    world().AddFrameHook(FramePhase::Events, [this] { http->DeliverCompleted(); });
    world().ClassState<WebServicesManager::Shared>() =
        WebServicesManager::Shared::Configure(testing::UnreachableUrl(""), Secret("stats-key"));
  }
  ~VideoMenuScene() override {
    // Web views cancel their loads through the client: end them first.
    world().UnloadScene();
  }

  World& world() { return host.world(); }

  // Builds the scene and runs its first frame, where recognition starts.
  void Start() {
    world().RegisterScene("Main", [this](Scene& s) { Build(s); });
    world().LoadSceneNow("Main");
    host.Step();
  }

  // The image `name` recognised with one record of `kind`, tracked under the template.
  void Recognise(const std::string& name, const std::string& children, const std::string& kind = "2D") {
    // The database keeps a byte-order mark ahead of the XML.
    const std::string metadata =
        "\xEF\xBB\xBF<cloudMarker><markers><marker id=\"" + kind + "\">" + children + "</marker></markers></cloudMarker>";
    ASSERT_TRUE(camera.SeeSearchResult({name, "uid-" + name, metadata}));
  }
  void Track(const std::string& name, TrackingState state) {
    ASSERT_TRUE(camera.SeeTrackingState(name, state));
    host.Step();
  }

  // A video already in the media folder, as the record's video element.
  std::string CachedVideo(const std::string& file) {
    const std::filesystem::path folder = host.storage() / "Quiv1" / "Orvella";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / file) << "clip";
    return "<urlVideoFileName>http://cdn.orvella.invalid/" + file + "</urlVideoFileName>";
  }

  SceneObject& Object(const std::string& name) {
    SceneObject* object = world().scene()->Find(name, true);
    EXPECT_NE(object, nullptr) << name;
    return *object;
  }
  void Click(const std::string& button) { EXPECT_TRUE(Object(button).ComponentOf<Button>()->Click()); }

  // Lets every request finish and be delivered.
  void Settle() {
    ASSERT_TRUE(testing::Settled(*http));
    host.Step();
  }

  std::vector<std::string> Journal(const std::string& channel) { return world().journal().Texts(channel); }
  std::size_t Mark(const std::string& channel) { return Journal(channel).size(); }
  std::vector<std::string> Since(const std::string& channel, std::size_t mark) {
    std::vector<std::string> all = Journal(channel);
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(mark, all.size())), all.end()};
  }
  bool Logged(const std::string& line) { return world().log().Contains(line); }

  // "interazioni" reports for the target, after the requests have settled.
  int Interactions(const std::string& uniqueTargetId) {
    Settle();
    const std::string body = R"("request":"interazioni", "DeviceId":")" + world().device().identity().uniqueIdentifier +
                             R"(", "IdMarker":")" + uniqueTargetId + R"(", "Interazioni":"1")";
    const std::vector<std::string> lines = Journal("http");
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(body) != l.npos; }));
  }

 private:
  template <class T>
  T& Add(Scene& s, const std::string& name, SceneObject* parent) {
    return s.CreateObject(name, parent).Add<T>();
  }
  SceneObject& Add(Scene& s, const std::string& name, SceneObject* parent = nullptr) {
    return s.CreateObject(name, parent);
  }

  void Build(Scene& s) {
    SceneObject& recognition = s.CreateObject("CloudRecognition");
    recognition.Add<CloudRecognition>();
    controller = &recognition.Add<CloudRecoEventHandler>();
    SceneObject& errorHolder = Add(s, "ErrorHolder");
    errorPanel = &Add(s, "ErrorPanel", &errorHolder);
    errorPanel->SetActiveFlag(false);
    errorText = &Add<Label>(s, "ErrorText", errorPanel);
    controller->cloudErrorCanvas = errorPanel;
    controller->cloudErrorText = errorText;

    SceneObject& templ = s.CreateObject("VideoTemplate");
    controller->targetTemplate2D = &templ.Add<ImageTarget>();
    video = &templ.Add<CloudRecoTrackableEventHandler>();
    menu = &templ.Add<MenuVideoController>();
    controller->controllerGUIVideo2D = menu;

    video->m_srcVideo = &Add<VideoPlayer>(s, "Player", &templ);
    const std::pair<Surface**, const char*> surfaces[] = {
        {&video->m_Video, "Video"},
        {&video->m_VideoVertical, "VideoVertical"},
        {&video->m_VideoCurved, "VideoCurved"},
        {&video->m_VideoVerticalCurved, "VideoVerticalCurved"},
        {&video->m_VideoVerticalShield, "VideoVerticalShield"},
        {&video->m_VideoCircle, "VideoCircle"},
        {&video->m_VideoSquare, "VideoSquare"},
        {&video->m_VideoBV, "VideoBV"},
        {&video->m_VideoCopertinaPocket, "VideoCopertinaPocket"},
        {&video->m_VideoInsegnaQuiv, "VideoInsegnaQuiv"},
        {&video->m_VideoIPhoneX, "VideoIPhoneX"},
        {&video->m_VideoSticker, "VideoSticker"},
        {&video->m_VideoAlpha, "VideoAlpha"}};
    for (const auto& [field, name] : surfaces) *field = &Add<Surface>(s, name, &templ);

    SceneObject& canvas = Add(s, "Canvas");
    // In the app both components slide the same panels; here the menu has
    // its own, so that a test sees which of the two moved them.
    video->myPanelMenuUp = &Add(s, "PanelMenuUp", &canvas);
    video->myPanelVideo = &Add(s, "PanelVideo", &canvas);
    video->myPanelVideoFollow = &Add(s, "PanelVideoFollow", &canvas);
    menu->myPanelMenuUp = &Add(s, "MenuPanelUp", &canvas);
    menu->myPanel2D = &Add(s, "MenuPanel2D", &canvas);
    menu->myPanelVideoFollow = &Add(s, "MenuPanelFollow", &canvas);
    video->m_Follow = &Add<Surface>(s, "Follow", video->myPanelVideoFollow);
    video->m_FollowVertical = &Add<Surface>(s, "FollowVertical", video->myPanelVideoFollow);
    menu->myFBButton = video->myFBButton = &Add<Button>(s, "FBButton", video->myPanelMenuUp).sceneObject();
    menu->myWWWButton = video->myWWWButton = &Add<Button>(s, "WWWButton", video->myPanelMenuUp).sceneObject();
    menu->myCallButton = video->myCallButton = &Add<Button>(s, "CallButton", video->myPanelMenuUp).sceneObject();
    menu->myInfoButton = video->myInfoButton = &Add<Button>(s, "InfoButton", video->myPanelMenuUp).sceneObject();
    menu->myPDFButton = video->myPDFButton = &Add<Button>(s, "PDFButton", video->myPanelMenuUp).sceneObject();
    menu->myPlayButton = &Add<Button>(s, "PlayButton", video->myPanelMenuUp).sceneObject();
    video->myFocusMarkerObject = &Add(s, "FocusMarker", &canvas);
    video->myHomeButton = &Add(s, "HomeButton", &canvas);
    video->myMessageStartInteration = &Add(s, "CountDown", &canvas);
    video->myMessageStartInteractionLabel = &Add<Label>(s, "CountDownNumber", video->myMessageStartInteration);
    video->myCancelTimerButton = &Add<Button>(s, "CancelTimer", video->myMessageStartInteration).sceneObject();
  }
};

}  // namespace orvella
