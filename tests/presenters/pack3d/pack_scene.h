/*
 * Gives pack tests a scene wired up in code and the actions to drive it. SetUp serves a default
 * pack and loads the scene; Sight then feeds a marker record to the simulated tracking, which sets
 * the controller and the presenter going. PullLid acts through real pointer input, so camera,
 * colliders and lid placement all matter. A special pack must be served before it is sighted, and
 * a fixed draw set before the lid is pulled.
 */
#pragma once
// The pack path against the content server in-process on 127.0.0.1: the
// recognition controller, the main camera in front of the pack template
// with the presenter and its camera-view objects, and pack bundles built
// here and served from the server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ar/cloud_recognition.h"
#include "platform/ar/image_target.h"
#include "platform/ar/tracking_engine.h"
#include "platform/engine/camera.h"
#include "platform/engine/light.h"
#include "platform/media/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/ui_camera.h"
#include "presenters/pack3d/cloud_reco_trackable_3d_pack_event_handler.h"
#include "presenters/pack3d/fx_manager.h"
#include "recognition/cloud_reco_event_handler.h"
#include "tests/support/content_server_host.h"
#include "tools/pack/glb_writer.h"

namespace orvella {

// A pack: the box, the lid in front of it (nearer the camera), the loose
// lid at the lid's place, a music loop on the root and the effects object
// with confetti and the two sounds. Each tag can be left off.
struct PackModel {
  // The roles are found by tag, and the tags differ by one character: 3DModel1 is the lid, 3DModel
  // the loose lid and 3DModel2 the box. Passing "Untagged" keeps the object but takes its role
  // away.
  const char* lidTag = "3DModel1";
  const char* looseLidTag = "3DModel";
  const char* effectsTag = "FXManager";

  // The quotes around each inserted tag belong to the raw strings on either side, so a tag must
  // not contain a quote itself. The sound fields are paths from the pack's root and must match the
  // child names further down.
  std::string Template() const {
    return std::string(R"({"components": [{"class": "AudioSource", "fields": {"clip": "music.wav"}}],
 "children": [
  {"name": "Box", "tag": "3DModel2", "mesh": "square.glb", "components": [{"class": "Collider"}]},
  {"name": "Lid", "tag": ")") + lidTag + R"(", "position": [0, 0, -0.5], "mesh": "square.glb",
   "components": [{"class": "Collider"}]},
  {"name": "LooseLid", "tag": ")" + looseLidTag + R"(", "position": [0, 0, -0.5], "mesh": "square.glb",
   "components": [{"class": "Collider"}]},
  {"name": "Effects", "tag": ")" + effectsTag + R"(",
   "components": [{"class": "FXManager", "fields": {"audioWinning": "Effects/Win", "audioLose": "Effects/Lose"}}],
   "children": [
    {"name": "Confetti", "components": [{"class": "ParticleSystem"}]},
    {"name": "Win", "components": [{"class": "AudioSource", "fields": {"clip": "win.wav"}}]},
    {"name": "Lose", "components": [{"class": "AudioSource", "fields": {"clip": "lose.wav"}}]}]}]})";
  }
};

// A silent 8-bit mono PCM sound of `seconds` at 1 kHz: long enough to be
// still playing when a test looks.
inline std::string SilentWav(std::uint32_t seconds) {
  // One byte per sample, so this is also the data size in bytes: 60 seconds give 60,000.
  const std::uint32_t samples = 1000 * seconds;
  std::string wav;
  const auto u32 = [&wav](std::uint32_t v) {
    // WAV numbers are stored low byte first. Shifting does this on any machine: 1000, or 0x3E8,
    // goes out as E8 03 00 00.
    for (int i = 0; i < 4; ++i) wav.push_back(static_cast<char>(v >> (8 * i)));
  };
  const auto u16 = [&wav](std::uint16_t v) {
    for (int i = 0; i < 2; ++i) wav.push_back(static_cast<char>(v >> (8 * i)));
  };
  wav += "RIFF";
  // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8 is 36, plus the
  // samples.
  u32(36 + samples);
  wav += "WAVEfmt ";
  u32(16);
  // The byte rate equals the sample rate because a mono 8-bit frame is one byte. The comma
  // operator keeps the fields in order.
  u16(1), u16(1), u32(1000), u32(1000), u16(1), u16(8);
  wav += "data";
  u32(samples);
  // 8-bit PCM is unsigned, so silence is the midpoint 0x80; zero bytes would be the lowest level.
  wav += std::string(samples, '\x80');
  return wav;
}

class PackScene : public ::testing::Test {
 protected:
  static constexpr const char* kImage = "giftbox";

  // Must stay above engine, which is built from this world and tracking. Members are destroyed in
  // reverse order, so engine goes first.
  testing::ContentServerHost env;
  TrackingEngine engine{env.world(), env.host().tracking()};
  // These three are filled in by Build and owned by the scene, so they are usable once SetUp has
  // run.
  Camera* camera = nullptr;
  CloudRecoTrackable3DPackEventHandler* pack = nullptr;
  SceneObject* templ = nullptr;

  void SetUp() override {
    // Registered before the scene loads, so that components created in Build can find the engine.
    world().SetService<TrackingEngine>(&engine);
    ServePack("pack.bundle", PackModel{});
    world().RegisterScene("Main", [this](Scene& scene) { Build(scene); });
    world().LoadSceneNow("Main");
    // One frame lets the new components start before a test acts on them.
    host().Step();
  }

  World& world() { return env.world(); }
  testing::TestHost& host() { return env.host(); }

  void ServePack(const std::string& file, const PackModel& model) {
    ModelMesh square;
    // A unit square centred on its origin, cut along one diagonal into two triangles. Being
    // centred, it has surface at the object's position, which is where PullLid aims.
    square.vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    square.triangles = {0, 1, 2, 0, 2, 3};
    square.colour = {0.8f, 0.1f, 0.2f, 1};
    // The record gives the address without the Android folder; the loader adds it, so the file
    // must be served there.
    env.ServeZip("/media/assetbundles/pack/Android/" + file,
                 {{"manifest.json", R"({"format": 1, "assets": ["Pack"]})"},
                  {"Pack.json", model.Template()},
                  {"square.glb", WriteGlb(square)},
                  {"music.wav", SilentWav(60)},
                  {"win.wav", SilentWav(10)},
                  {"lose.wav", SilentWav(10)}});
  }

  // The record of a "3DPACK" target naming a served pack, with more elements.
  std::string Record(const std::string& more, const std::string& file = "pack.bundle") {
    return "<urlAssetBundle>" + env.Url("/media/assetbundles/pack") + "</urlAssetBundle><assetBundleFileName>" + file +
           "</assetBundleFileName><assetBundleVersion>1</assetBundleVersion>" + more;
  }
  std::string Page(const std::string& name) { return env.Url("/pages/" + name); }

  // The image recognised and tracked; once its pack has arrived, the
  // presenter listens again and shows it, and a frame later the game
  // pieces it added have started.
  void Sight(const std::string& record) {
    // The record starts with a UTF-8 byte-order mark, so the parsing has to cope with one. The
    // last hex escape ends safely because "<" is not a hex digit.
    const std::string metadata = "\xEF\xBB\xBF<cloudMarker><markers><marker id=\"3DPACK\">" + record +
                                 "</marker></markers></cloudMarker>";
    ASSERT_TRUE(env.host().tracking().SeeSearchResult({kImage, "uid-giftbox", metadata}));
    Track(TrackingState::Tracked);
  }
  void SightAndShow(const std::string& record) {
    // An ASSERT inside a helper ends that helper and not its caller, so after a failure here the
    // following lines still run.
    Sight(record);
    ASSERT_TRUE(host().RunUntil([this] { return pack->mAttached; }));
    host().Step();
  }
  void Track(TrackingState state) {
    ASSERT_TRUE(env.host().tracking().SeeTrackingState(kImage, state));
    // The frame completes work put off to its end, such as removing a released pack.
    host().Step();
  }

  // What the prize draw will draw from now on.
  void NextDraws(std::int32_t r) {
    // The draw function belongs to the world's class state, so it can be set before a pack exists
    // and stays until replaced. The number is captured by value and outlives this call.
    world().ClassState<Box3D::FXManager::Shared>().draw = [r] { return r; };
  }
  // The smallest winning draw: doubled it is 2, above 1. A draw of 0 stays 0 and loses.
  static constexpr std::int32_t kWinning = 1;
  static constexpr std::int32_t kLosing = 0;

  // A finger on the lid, pulled a little sideways.
  void PullLid() {
    ASSERT_NE(pack->model3D1, nullptr);
    const Vec3 at = camera->WorldToScreen(pack->model3D1->transform().position());
    PointerInput finger(world());
    ASSERT_TRUE(finger.PressAt({at.x, at.y}));
    // Makes sure the press landed on the lid and not on the box behind it or the loose lid in the
    // same place.
    ASSERT_EQ(finger.pressed(), pack->model3D1);
    finger.MoveTo({at.x + 40, at.y});
    finger.Release();
  }

  SceneObject& Object(const std::string& name) {
    // The true lets the search find switched-off objects, which tests need when they check that
    // something is hidden. The name must exist in the scene.
    SceneObject* object = world().scene()->Find(name, true);
    EXPECT_NE(object, nullptr) << name;
    return *object;
  }
  // Takes the parents into account: a button that is on counts as hidden while its panel is off.
  bool Shown(const std::string& name) { return Object(name).activeInTree(); }
  void Click(const std::string& button) { EXPECT_TRUE(Object(button).ComponentOf<Button>()->Click()); }
  bool Logged(const std::string& fragment) { return world().log().Contains(fragment); }
  bool LoggedLine(const std::string& line) {
    const std::vector<std::string>& lines = world().log().Lines();
    // Compares whole lines, because a single countdown digit would also turn up inside longer log
    // lines.
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // Looks through the whole journal, so it tells that a page was loaded at some point, not when or
  // how often.
  bool PageLoaded(const std::string& name) { return world().journal().Contains("web", "load " + Page(name)); }
  std::vector<std::string> Journal(const std::string& channel) { return world().journal().Texts(channel); }

 private:
  SceneObject& Add(Scene& s, const std::string& name, SceneObject* parent, bool shown = true) {
    SceneObject& object = s.CreateObject(name, parent);
    object.SetActiveFlag(shown);
    return object;
  }
  SceneObject* AddButton(Scene& s, const std::string& name, SceneObject* parent) {
    return &s.CreateObject(name, parent).Add<Button>().sceneObject();
  }

  void Build(Scene& s) {
    SceneObject& eye = s.CreateObject("ARCamera");
    eye.SetTag(Camera::kMainTag);
    // In front of the template on the negative side, which is why the lid at -0.5 is nearer than
    // the box at 0.
    eye.transform().SetPosition({0, 0, -4});
    camera = &eye.Add<Camera>();
    eye.Add<UiCamera>();

    SceneObject& recognition = s.CreateObject("CloudRecognition");
    recognition.Add<CloudRecognition>();
    auto& controller = recognition.Add<CloudRecoEventHandler>();
    controller.cloudErrorCanvas = &Add(s, "ErrorPanel", nullptr, false);
    controller.cloudErrorText = &s.CreateObject("ErrorText", controller.cloudErrorCanvas).Add<Label>();

    templ = &s.CreateObject("PackTemplate");
    // The target and the presenter share this object, and loaded packs become its children.
    controller.targetTemplate3DPack = &templ->Add<ImageTarget>();
    pack = &templ->Add<CloudRecoTrackable3DPackEventHandler>();
    templ->Add<AudioSource>();

    SceneObject& canvas = s.CreateObject("Canvas");
    pack->myPanelMenuUp = &Add(s, "PanelMenuUp", &canvas);
    pack->myPanel3D = &Add(s, "Panel3D", &canvas);
    pack->myFBButton = AddButton(s, "FBButton", pack->myPanelMenuUp);
    pack->myWWWButton = AddButton(s, "WWWButton", pack->myPanelMenuUp);
    pack->myCallButton = AddButton(s, "CallButton", pack->myPanelMenuUp);
    pack->myInfoButton = AddButton(s, "InfoButton", pack->myPanelMenuUp);
    pack->myPDFButton = AddButton(s, "PDFButton", pack->myPanelMenuUp);
    pack->myPlayButton = AddButton(s, "PlayButton", pack->myPanelMenuUp);
    pack->myFocusMarkerObject = &Add(s, "FocusMarker", &canvas);
    pack->myHomeButton = &Add(s, "HomeButton", &canvas);
    // Starts hidden, so a visible countdown was shown by the presenter. The number and the cancel
    // button are its children and show or hide with it.
    pack->myMessageStartInteration = &Add(s, "CountDown", &canvas, false);
    pack->myMessageStartInteractionLabel = &s.CreateObject("CountDownNumber", pack->myMessageStartInteration).Add<Label>();
    pack->myCancelTimerButton = AddButton(s, "CancelTimer", pack->myMessageStartInteration);
    pack->myAudioGuidaAvailableMessage = &Add(s, "AudioGuideHint", &canvas, false);
    // These three start visible, so one that is found hidden was hidden by the presenter.
    pack->downloadAnimation = &Add(s, "DownloadAnimation", &canvas);
    pack->downloadFinished = &Add(s, "DownloadFinished", &canvas);
    pack->downloadRefocus = &Add(s, "DownloadRefocus", &canvas);
    pack->myFXDayLight = &Add(s, "DayLight", nullptr, false);
    s.CreateObject("Sun", pack->myFXDayLight).Add<Light>();
  }
};

}  // namespace orvella
