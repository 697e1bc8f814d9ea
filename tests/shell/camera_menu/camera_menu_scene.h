/*
 * Provides the fixture that the camera menu tests build on: a local settings server, a test host
 * and a scene holding the objects the menu refers to. The constructor only registers services and
 * scenes, so a test can still change the settings or the device before Start() builds the scene
 * and runs a frame. From then on a test acts through clicks and page messages, lets frames pass,
 * and reads the results from object flags or from the journals. The server answers on its own
 * thread, but responses reach the menu only while frames run, so the waiting helpers step the
 * host.
 */
#pragma once
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ar/tracking_engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/media/audio_listener.h"
#include "platform/media/audio_source.h"
#include "platform/net/http_client.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_camera.h"
#include "platform/web/layout_rect.h"
#include "platform/web/web_view.h"
#include "services/web_services_manager.h"
#include "shell/camera_menu/menu_fixed_controller.h"
#include "shell/capture/countdown_animation.h"
#include "shell/capture/set_count_down.h"
#include "shell/capture/video_natrec_controller.h"
#include "tests/platform/net/server_thread.h"
#include "tests/platform/net/unused_port.h"
#include "tests/shell/settings_test_text.h"
#include "tests/support/http_settle.h"
#include "tests/support/test_host.h"

namespace orvella::testing {

// Serves the settings document the menu fetches; "PAGES" in an entry stands
// for this server's address, which also serves any page.
class MenuSettingsServer {
 public:
  MenuSettingsServer() {
    // Runs on the server's thread and reads the document anew for each request, so a later Serve()
    // takes effect with the next fetch.
    server_.Get("/media/Appsettings/Orvella/v1/AppSettings.xml", [this](const httplib::Request&, httplib::Response& r) {
      std::lock_guard lock(mutex_);
      r.set_content(document_, "application/xml");
    });
    server_.Get(R"(/pages/.*)", [](const httplib::Request&, httplib::Response& r) { r.set_content("page", "text/html"); });
    // Created after both routes are in place, so a request cannot come in before its handler
    // exists. BaseUrl() depends on this object.
    thread_ = std::make_unique<ServerThread>(server_);
  }

  std::string BaseUrl() const { return thread_->Url(""); }
  // Takes the entries by value because it rewrites them. For example,
  // "<InfoURL>PAGES/info.html</InfoURL>" gets this server's address followed by
  // "/pages/info.html", which the second route answers.
  void Serve(std::vector<std::string> entries) {
    // The search resumes at the start of the inserted text. It still moves on, since the
    // lower-case "/pages" does not match "PAGES" again.
    for (std::string& entry : entries)
      for (auto at = entry.find("PAGES"); at != std::string::npos; at = entry.find("PAGES", at))
        entry.replace(at, 5, BaseUrl() + "/pages");
    // Only the exchange of the document needs the lock; the rewriting above works on the caller's
    // own copy.
    std::lock_guard lock(mutex_);
    document_ = SettingsDocumentText(entries);
  }

 private:
  // Guards document_, which the test's thread writes and the server's thread reads.
  std::mutex mutex_;
  // Starts as a document without entries, so a test that never calls Serve() still gets a valid
  // answer with no page addresses in it.
  std::string document_ = SettingsDocumentText({});
  httplib::Server server_;
  std::unique_ptr<ServerThread> thread_;  // last: stopped before what its handlers use
};

// The camera scene as the menu sees it: "ARCamera" with the UI's event
// camera, the audio listener with one audio source, and the menu with every
// object it names (buttons carry a Button; the toggle, the slide-in web view
// and the menu rectangle), the photo and video countdowns that end in its
// flags, and the recording controller. Statistics go to a port where nobody
// listens, so each report shows in the "http" journal once it has failed.
class CameraMenuScene : public ::testing::Test {
 protected:
  MenuSettingsServer settings;  // outlives the client's kept connections
  TestHost host{0.05};
  // Declared after the host, whose journal and device it uses, and therefore destroyed before it.
  std::unique_ptr<HttpClient> http = std::make_unique<HttpClient>(HttpSettings{}, world().journal(), world().device());
  TrackingEngine engine{world(), host.tracking()};

  // These three are set by Build() each time "Main" is loaded. They are null before the first
  // Start() and stale once the scene is unloaded, until the next Start().
  MenuFixedController* menu = nullptr;
  VideoNATRECController* recording = nullptr;
  UiCamera* uiCamera = nullptr;

  CameraMenuScene() {
    world().SetService<HttpClient>(http.get());
    world().SetService<TrackingEngine>(&engine);
    // Finished requests are handed over in the Events phase of a frame. An answer that has arrived
    // therefore changes nothing until the host steps.
    world().AddFrameHook(FramePhase::Events, [this] { http->DeliverCompleted(); });
    world().ClassState<WebServicesManager::Shared>() =
        WebServicesManager::Shared::Configure(UnreachableUrl(""), Secret("stats-key"));
    world().RegisterScene("Main", [this](Scene& s) { Build(s); });
    // Left empty: the tests only need the name to be loadable and the load to be journaled.
    world().RegisterScene("GroundPlane", [](Scene&) {});
  }
  // Unloads while the members still exist, because the menu's work at the end of the scene may
  // need the services registered above. Tests that have already unloaded the scene come through
  // here again.
  ~CameraMenuScene() override { world().UnloadScene(); }

  World& world() { return host.world(); }

  // Builds the scene and runs its first frame.
  void Start() {
    world().LoadSceneNow("Main");
    host.Step();
  }
  // Starts with the document holding `entries` and lets it arrive and apply.
  void StartWithSettings(std::vector<std::string> entries) {
    settings.Serve(std::move(entries));
    Start();
    NextFetch();
  }
  // Steps until the next fetch has been answered and applied.
  void NextFetch() {
    // Waits for the download to begin and then to end, since an idle fetcher and a finished one
    // look alike. A failed ASSERT leaves this helper but not the calling test, which carries on.
    ASSERT_TRUE(host.RunUntil([this] { return menu->fetcher.downloading(); }));
    ASSERT_TRUE(host.RunUntil([this] { return !menu->fetcher.downloading(); }));
    // One more frame lets the menu apply what has arrived.
    host.Step();
  }
  // Lets every request finish and be delivered.
  void Settle() {
    ASSERT_TRUE(Settled(*http));
    host.Step();
  }

  SceneObject& Object(const std::string& name) {
    // Objects that are switched off have to be found too, because Shown() is asked about hidden
    // ones.
    SceneObject* object = world().scene()->Find(name, true);
    EXPECT_NE(object, nullptr) << name;
    return *object;
  }
  bool Shown(const std::string& name) { return Object(name).activeFlag(); }
  // Fails the test if the button does not accept the click, so a test cannot go on as though it
  // had been pressed.
  void Click(const std::string& button) { EXPECT_TRUE(Object(button).ComponentOf<Button>()->Click()) << button; }
  // Goes to whichever view the menu holds at this moment, which may be a newer one than at the
  // start.
  void MainPageSends(const std::string& query) { host.pages().PageSendsMessage(*menu->webView, query); }
  void SlideInPageSends(const std::string& query) { host.pages().PageSendsMessage(*menu->myWebMenuSlider, query); }

  std::vector<std::string> Journal(const std::string& channel) { return world().journal().Texts(channel); }
  // Pairs with Since(): the mark is the number of lines so far and serves as the index of the next
  // one.
  std::size_t Mark(const std::string& channel) { return Journal(channel).size(); }
  std::vector<std::string> Since(const std::string& channel, std::size_t mark) {
    std::vector<std::string> all = Journal(channel);
    // With a mark of 3 and five lines, the last two are returned. A mark beyond the end is cut
    // back to the size and gives an empty list.
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(mark, all.size())), all.end()};
  }
  bool Journaled(const std::string& channel, const std::string& fragment) {
    return world().journal().Contains(channel, fragment);
  }
  // Statistics reports of `request`, once they have failed.
  int Reports(const std::string& request) {
    // A report is journaled only after it has failed, so counting before everything has settled
    // could miss one.
    Settle();
    int count = 0;
    for (const std::string& line : Journal("http"))
      if (line.find("\"request\":\"" + request + "\"") != std::string::npos) ++count;
    return count;
  }

 private:
  // One row of the table in Build(): the menu's field to fill, the name the object is found by and
  // whether it can be clicked. Name and field can differ, as with myFlashLightButton, which is
  // found as "FlashButton".
  struct Named {
    SceneObject* MenuFixedController::*field;
    const char* name;
    bool button;
  };

  // Adds the menu first and fills its fields afterwards, so everything it refers to must be set
  // before this function returns and the first frame runs.
  void Build(Scene& s) {
    SceneObject& camera = s.CreateObject("ARCamera");
    uiCamera = &camera.Add<UiCamera>();
    auto& listener = camera.Add<AudioListener>();
    // Exactly one source, because a sound test counts on the menu having to add the second one
    // itself.
    camera.Add<AudioSource>();
    menu = &camera.Add<MenuFixedController>(settings.BaseUrl());
    // The reset tests create their files under this same path inside the storage folder.
    menu->PathForMedia = "/Quiv1/Orvella";

    SceneObject& layer = s.CreateObject("myMenus");
    menu->myMenus = &layer;
    const Named named[] = {
        {&MenuFixedController::myMainMenuButtonUP, "myMainMenuButtonUP", true},
        {&MenuFixedController::myGoPlacementButtonDOWN, "myGoPlacementButtonDOWN", true},
        {&MenuFixedController::myCameraMenuButtonDOWN, "myCameraMenuButtonDOWN", true},
        {&MenuFixedController::myFlashLightButton, "FlashButton", true},
        {&MenuFixedController::MyFlashLightOn, "MyFlashLightOn", false},
        {&MenuFixedController::MyFlashLightOff, "MyFlashLightOff", false},
        {&MenuFixedController::myFlashLightButtonOFF, "myFlashLightButtonOFF", true},
        {&MenuFixedController::myMainMenuSliderObject, "myMainMenuSliderObject", false},
        {&MenuFixedController::myHomeButtonSlider, "myHomeButtonSlider", true},
        {&MenuFixedController::myMarkerButton, "myMarkerButton", true},
        {&MenuFixedController::myIstruzioniButton, "myIstruzioniButton", true},
        {&MenuFixedController::myInfoButton, "myInfoButton", true},
        {&MenuFixedController::myPrivacyButton, "myPrivacyButton", true},
        {&MenuFixedController::myResetAppButton, "myResetAppButton", true},
        {&MenuFixedController::myCloseMenuButton, "myCloseMenuButton", true},
        {&MenuFixedController::myClosePageControlButton, "myClosePageControlButton", true},
        {&MenuFixedController::myCloseMenuHiddenButton, "myCloseMenuHiddenButton", true},
        {&MenuFixedController::myCloseCameraMenuHiddenButton, "myCloseCameraMenuHiddenButton", true},
        {&MenuFixedController::myMenuCameraSliderObject, "myMenuCameraSliderObject", false},
        {&MenuFixedController::myMenuCameraVideoSliderObject, "myMenuCameraVideoSliderObject", false},
        {&MenuFixedController::myVideoRECButton, "myVideoRECButton", true},
        {&MenuFixedController::myVideoRECOffButton, "myVideoRECOffButton", true},
        {&MenuFixedController::myMessageStartInteraction, "myMessageStartInteraction", false},
        {&MenuFixedController::myFocusMarker, "myFocusMarker", false},
        {&MenuFixedController::myLogoPhoto, "myLogoPhoto", false},
        {&MenuFixedController::myResetAppMessage, "myResetAppMessage", false},
        {&MenuFixedController::infoDevice, "infoDevice", false},
    };
    // A new object needs just one more row. Click() works only on rows marked as buttons, since it
    // looks for the Button component added here.
    for (const Named& n : named) {
      SceneObject& object = s.CreateObject(n.name, &layer);
      if (n.button) object.Add<Button>();
      menu->*n.field = &object;
    }
    // Created objects start out shown, so these two are switched off by hand. The shake test
    // relies on the device panel being hidden at first.
    menu->infoDevice->SetActiveFlag(false);
    menu->myLogoPhoto->SetActiveFlag(false);
    // The notice's resting place, to which a reset must return it after showing it.
    menu->myResetAppMessage->transform().SetLocalPosition({692, 287, 0});
    menu->myClosePageControlToggle = &s.CreateObject("myClosePageControlToggle", &layer).Add<Toggle>();
    menu->rectMenu = &s.CreateObject("rectMenu", &layer).Add<LayoutRect>();
    // The slide-in menu's view is supplied by the scene, while the main webView is left for the
    // menu to set up when it starts.
    menu->myWebMenuSlider = &WebView::Create(s, "myWebMenuSlider");
    menu->myCountDown = &Countdown<SetCountDown>(s, "myCountDown");
    menu->myCountDownVideo = &Countdown<SetCountDownVideo>(s, "myCountDownVideo");
    menu->myShutterCameraSound = std::make_shared<const AudioClip>(AudioClip{"Shutter", 0.4});
    menu->myResetPageControlSound = std::make_shared<const AudioClip>(AudioClip{"PageControl", 0.5});

    recording = &s.CreateObject("VideoRecording").Add<VideoNATRECController>();
    recording->mainListener = &listener;
    recording->camera3D = uiCamera;
    // Shares the menu's own button, so this has to come after the loop that fills the field.
    recording->myMainMenuButtonUP = menu->myMainMenuButtonUP;
    recording->MyLogoVideo = &Hidden(s, "MyLogoVideo");
    recording->myRECProgressNotification = &Hidden(s, "myRECProgressNotification");
    recording->myRECSavedNotification = &Hidden(s, "myRECSavedNotification");
    menu->videoRecording = recording;
  }

  static SceneObject& Hidden(Scene& s, const char* name) {
    SceneObject& object = s.CreateObject(name);
    object.SetActiveFlag(false);
    return object;
  }

  // The photo and video countdowns differ only in the End component; both start hidden and carry
  // the same animation.
  template <class End>
  static SceneObject& Countdown(Scene& s, const char* name) {
    SceneObject& object = Hidden(s, name);
    object.Add<End>();
    object.Add<CountdownAnimation>();
    return object;
  }
};

}  // namespace orvella::testing
