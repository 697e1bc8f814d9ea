/*
 * Drives the placement manager the way a user would, with taps, button clicks and messages from
 * its pages, and reads the outcome from the world's journals and log. A test serves the settings
 * and its bundles first and then calls Start, which builds the scene and sets the pointers the
 * other helpers follow. Choose goes through the models page up to a finished download. Mark and
 * Since belong together: one notes how long a journal channel is, the other returns what was added
 * after that point.
 */
#pragma once
// The placement manager beside the real content server, in-process on
// 127.0.0.1: a placement scene with the phone's camera 1.4 above a floor it
// sees, the plane finder, the anchor with the floor and shadow, the
// placement cube, the menus, notices, countdowns, recording and message box
// the manager uses, and the back navigation beside it. The server holds the settings document and the model
// bundles a test makes (one asset, a triangle, perhaps a sound).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "placement/plane_manager.h"
#include "platform/ar/anchor.h"
#include "platform/ar/content_positioner.h"
#include "platform/ar/device_tracking.h"
#include "platform/ar/placement_ui.h"
#include "platform/ar/placer.h"
#include "platform/ar/plane_finder.h"
#include "platform/ar/screen_taps.h"
#include "platform/ar/touch_handler.h"
#include "platform/engine/camera.h"
#include "platform/engine/collider.h"
#include "platform/engine/renderer.h"
#include "platform/media/audio_listener.h"
#include "platform/media/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_camera.h"
#include "platform/web/layout_rect.h"
#include "platform/web/web_view.h"
#include "recognition/modal_panel_scene.h"
#include "shell/back_navigation/navigation_handler.h"
#include "shell/capture/set_count_down.h"
#include "shell/capture/video_natrec_controller.h"
#include "tests/platform/bundle/bundle_fixture.h"
#include "tests/shell/settings_test_text.h"
#include "tests/support/content_server_host.h"
#include "tests/support/silent_wav.h"

namespace orvella {

// One placement model: an asset whose root (or a child) carries the tag.
struct PlacementBundle {
  std::string tag = "3DModel";
  bool tagOnChild = false;         // the tagged object is the root's child "Body"
  std::uint32_t soundSeconds = 0;  // above 0: a sound of its own, that long
  // JSON text that is pasted into the asset as it stands, so it must be a valid array.
  std::string rootScale = "[1, 1, 1]";
};

inline std::vector<ZipEntryToWrite> PlacementBundleEntries(const PlacementBundle& model) {
  // Begins with a comma because it is appended behind the mesh field; without a sound it is empty
  // and the JSON stays valid.
  const std::string sound =
      model.soundSeconds > 0 ? R"(, "components": [{"class": "AudioSource", "fields": {"clip": "voice.wav"}}])" : "";
  // Tag, mesh and sound stay together in one fragment that goes either into the root or into the
  // child Body. The scale always belongs to the root. With the defaults the asset reads {"scale":
  // [1, 1, 1], "tag": "3DModel", "mesh": "shape.glb"}.
  const std::string tagged = R"("tag": ")" + model.tag + R"(", "mesh": "shape.glb")" + sound;
  const std::string root = model.tagOnChild
                               ? R"({"scale": )" + model.rootScale + R"(, "children": [{"name": "Body", )" + tagged + "}]}"
                               : R"({"scale": )" + model.rootScale + ", " + tagged + "}";
  std::vector<ZipEntryToWrite> entries{{"manifest.json", R"({"format": 1, "assets": ["Model"]})"},
                                       {"Model.json", root},
                                       {"shape.glb", testing::TriangleGlb()}};
  // Uses the same condition as the component text above, so the asset names voice.wav exactly when
  // the bundle contains it.
  if (model.soundSeconds > 0) entries.push_back({"voice.wav", testing::SilentWav(model.soundSeconds)});
  return entries;
}

class PlacementScene : public ::testing::Test {
 protected:
  static constexpr float kFloor = -1.4f;
  static constexpr const char* kSettingsPath = "/media/Appsettings/Orvella/v1/AppSettings.xml";

  // The floor's height is set before any scene exists, so the first frame already finds it. The
  // phone reference is bound by then, as members are initialised before the constructor's body
  // runs.
  PlacementScene() { phone.floor.floorHeight = kFloor; }

  World& world() { return env.world(); }
  testing::TestHost& host() { return env.host(); }
  PlaneManager::Shared& shared() { return PlaneManager::shared(world()); }

  // The settings document with one placement entry.
  void ServeSettings(const std::string& scaleFactor = "2") {
    const std::string pages = env.Url("/pages");
    env.Serve(kSettingsPath,
              testing::SettingsDocumentText(
                  {"<PlacementKeyword3DModelURL>" + pages + "/models.html</PlacementKeyword3DModelURL>"
                   "<PhotoVideoURL>" + pages + "/capture.html</PhotoVideoURL>"
                   "<SharePhotoVideoURL>" + pages + "/share.html</SharePhotoVideoURL>"
                   "<ARPageURL>" + pages + "/ar.html</ARPageURL>"
                   "<HomePageMenuURL>" + pages + "/home.html</HomePageMenuURL>"
                   "<Android3DScaleFactor>" + scaleFactor + "</Android3DScaleFactor>"}));
  }
  void ServeModel(const std::string& keyword, const PlacementBundle& model = {}) {
    env.ServeZip(BundlePath(keyword), PlacementBundleEntries(model));
  }
  static std::string BundlePath(const std::string& keyword) {
    return "/media/assetbundles/orvella/Android/" + keyword;
  }

  // Loads the scene and lets its first settings fetch arrive and apply.
  void Start() {
    world().RegisterScene("GroundPlane", [this](Scene& s) { Build(s); });
    world().LoadSceneNow("GroundPlane");
    host().Step();
    ASSERT_TRUE(host().RunUntil([this] { return manager->fetcher.downloadEnded(); }));
    host().Step();
  }

  // The models page, and the page's choice of a model.
  WebView& OpenModelsPage() {
    Click(manager->menuModelsButton);
    return *manager->webView;
  }
  // Needs an existing view, because the message is sent in the name of the manager's current one.
  void Send(const std::string& query) { host().pages().PageSendsMessage(*manager->webView, query); }
  // The model chosen on the models page, downloaded and set up.
  void Choose(const std::string& keyword) {
    // The page is opened only when there is no view or it is hidden, so a test that already has
    // the models page up can call this without a second click.
    if (!manager->webView || !manager->webView->visible()) OpenModelsPage();
    // For "chair" the page sends "Keyword3D=chair&isGoPlacement=true": the model and the return to
    // placement in one message. The wait then ends on the shared Download flag, and two more
    // frames let the model be set up.
    Send("Keyword3D=" + keyword + "&isGoPlacement=true");
    ASSERT_TRUE(host().RunUntil([this] { return shared().Download; }));
    host().Step(2);
  }
  // Steps one frame after reporting the tap, so a caller can check its effect straight away.
  void Tap(Vec2 point, int count = 1) {
    ScreenTaps::Of(world()).Tap({point, count});
    host().Step();
  }

  // Drops the depth that the camera returns as z, leaving a point that can be handed to Tap.
  Vec2 ScreenOf(Vec3 point) {
    const Vec3 screen = camera->WorldToScreen(point);
    return {screen.x, screen.y};
  }
  SceneObject& Cube() { return *manager->fakeCube; }
  // The object must carry a Button. A click the button turns down fails the test here, not at some
  // later check.
  static void Click(SceneObject* button) { ASSERT_TRUE(button->ComponentOf<Button>()->Click()); }
  // Asks about the whole chain of parents, so a button below a hidden menu isn't shown even if its
  // own flag is set. Null counts as not shown.
  static bool Shown(const SceneObject* object) { return object && object->activeInTree(); }
  // The cube's object is active from the start, so its visibility is read from the renderer and
  // Shown would not tell.
  bool CubeShown() { return Cube().ComponentOf<Renderer>()->enabled(); }

  std::vector<std::string> Journal(const std::string& channel) { return world().journal().Texts(channel); }
  std::size_t Mark(const std::string& channel) { return Journal(channel).size(); }
  // The mark is clamped to the channel's length: with five lines a mark of 3 returns the last two,
  // and a mark of 7 returns none instead of running past the end.
  std::vector<std::string> Since(const std::string& channel, std::size_t mark) {
    const std::vector<std::string> all = Journal(channel);
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(mark, all.size())), all.end()};
  }
  std::vector<std::string> Requests() { return env.Requests(); }
  // Matches a complete log line, not a part of one.
  bool Logged(const std::string& line) {
    const auto& lines = world().log().Lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  // Must stay the first member: phone is bound to its host, and as members are destroyed in
  // reverse order, the world outlives everything declared below.
  testing::ContentServerHost env;
  SimulatedTracking& phone = env.host().tracking();
  // This pointer and those below are set by Build and owned by the scene, so they are null before
  // Start and stale once another scene replaces it.
  PlaneManager* manager = nullptr;
  NavigationHandler* back = nullptr;  // beside the manager
  Camera* camera = nullptr;
  UiCamera* ui = nullptr;
  AudioSource* modelSound = nullptr;
  std::shared_ptr<const AudioClip> defaultSound = std::make_shared<const AudioClip>(AudioClip{"default.wav", 30});

 private:
  SceneObject& Made(Scene& s, const char* name, SceneObject* parent = nullptr, bool shown = true) {
    SceneObject& object = s.CreateObject(name, parent);
    object.SetActiveFlag(shown);
    return object;
  }
  SceneObject* ButtonMade(Scene& s, const char* name, SceneObject* parent, bool shown = true) {
    SceneObject& object = Made(s, name, parent, shown);
    object.Add<Button>();
    return &object;
  }

  // Runs while the scene loads, before Start steps its first frame, so the manager has all the
  // references given here when that frame begins.
  void Build(Scene& s) {
    SceneObject& eye = Made(s, "ARCamera");
    eye.SetTag(Camera::kMainTag);
    // With the floor 1.4 below the camera, a downward tilt of 30 degrees makes the middle of the
    // view meet it about 1.4 / tan 30° = 2.4 ahead.
    eye.transform().SetLocalEulerDegrees({30, 0, 0});
    camera = &eye.Add<Camera>();
    ui = &eye.Add<UiCamera>();
    eye.Add<DeviceTracking>();
    auto& listener = eye.Add<AudioListener>();

    SceneObject& holder = Made(s, "PlaneManager");
    modelSound = &holder.Add<AudioSource>();
    manager = &holder.Add<PlaneManager>(env.server().baseUrl());
    manager->PathForMedia = "/Placement";
    // Bundles are cached under this version, so tests that look into the cache have to ask for the
    // same number.
    manager->Version = 3;
    manager->uiCamera = ui;
    manager->myAudioDefault = defaultSound;
    manager->myShutterCameraSound = std::make_shared<const AudioClip>(AudioClip{"shutter.wav", 0.4});
    back = &holder.Add<NavigationHandler>();

    SceneObject& finder = Made(s, "PlaneFinder");
    manager->m_PlaneFinder = &finder.Add<PlaneFinder>();
    finder.Add<ContentPositioner>();
    manager->m_PlaneFinder->planeIndicator = &Made(s, "Indicator", &finder);
    manager->m_PlaneFinder->planeIndicator->Add<Renderer>();
    SceneObject& anchor = Made(s, "PlacementAnchor");
    anchor.Add<Anchor>();
    // Floor and shadow are made below this object, so hiding or moving it takes both along.
    manager->m_AnchorPlacement = &Made(s, "AnchorPlacement", &anchor);
    manager->m_Floor = &Made(s, "Floor", manager->m_AnchorPlacement).transform();
    manager->m_ShadowPlane = &Made(s, "Shadow", manager->m_AnchorPlacement).Add<Renderer>();
    manager->m_TranslationIndicator = &Made(s, "MoveIndicator", nullptr, false);
    manager->m_RotationIndicator = &Made(s, "TurnIndicator", nullptr, false);
    SceneObject& cube = Made(s, "PlacementCube");
    auto shape = std::make_shared<Mesh>();
    // Not a full cube but one sloping square of two triangles. Its corners still reach from -0.5
    // to 0.5 on each axis, so the box around it is that of a unit cube.
    shape->vertices = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}};
    shape->triangles = {0, 1, 2, 0, 2, 3};
    // Renderer and collider share the mesh and both start disabled, so the cube is neither drawn
    // nor hit until something enables them.
    cube.AddDisabled<Renderer>().mesh = shape;
    cube.AddDisabled<Collider>().mesh = shape;
    manager->fakeCube = &cube;

    manager->UIMenu1 = &Made(s, "UIMenu1");
    manager->UIMenu1->Add<PlacementUi>().title = &Made(s, "Title", manager->UIMenu1).Add<Label>();
    menuButton = ButtonMade(s, "MenuButton", manager->UIMenu1);
    manager->UIMenu2 = &Made(s, "UIMenu2");
    manager->menuModelsButton = ButtonMade(s, "ModelsButton", manager->UIMenu2);
    manager->myVideoRECOffButton = ButtonMade(s, "RecOffButton", nullptr, false);
    manager->downloadAnimation = &Made(s, "DownloadAnimation", nullptr, false);
    manager->downloadFinished = &Made(s, "DownloadFinished", nullptr, false);
    // The logo and the countdowns have no parent because they must appear while both menus are
    // hidden; as children of a menu they would vanish with it.
    manager->myLogoPhoto = &Made(s, "LogoPhoto", nullptr, false);
    manager->myCountDown = &Made(s, "CountDown", nullptr, false);
    manager->myCountDown->Add<SetCountDown>();
    manager->myCountDownVideo = &Made(s, "CountDownVideo", nullptr, false);
    manager->myCountDownVideo->Add<SetCountDownVideo>();
    manager->rectMenu = &Made(s, "RectMenu").Add<LayoutRect>();
    // The navigation handler gets the same rectangle as the manager, so both place pages by one
    // area.
    back->rectMenu = manager->rectMenu;
    auto& recording = Made(s, "VideoRecording").Add<VideoNATRECController>();
    recording.mainListener = &listener;
    manager->videoRecording = &recording;
    AddModalPanel(s);
  }

 protected:
  SceneObject* menuButton = nullptr;  // an on-screen button of the placement UI
};

}  // namespace orvella
