#pragma once
// The model presenters against the content server in-process on 127.0.0.1:
// the recognition controller and the "3D" and "3D3D" templates, each with
// its presenter, an audio source, action buttons, panels, countdown, audio
// guide hint, lighting sets, effects button, slider and download feedback,
// and the camera view's scanning frame, home button and rotation controls.
// Model bundles are made here (one asset with a mesh, a tag and perhaps a
// sound) and served from the content folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/light.h"
#include "platform/media/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/web/web_view.h"
#include "presenters/model3d/cloud_reco_trackable_3d_event_handler.h"
#include "presenters/model3d3d/cloud_reco_trackable_3d3d_event_handler.h"
#include "tests/platform/bundle/bundle_fixture.h"
#include "tests/presenters/content_server_scene.h"

namespace orvella {

// One model bundle: a single asset drawn with a triangle, its root tagged.
struct ModelBundle {
  std::string tag = "3DModel";
  bool withSound = false;  // an audio source with its own clip inside the model
  bool empty = false;      // a manifest that lists no asset
};

inline std::vector<ZipEntryToWrite> BundleEntries(const ModelBundle& model) {
  if (model.empty) return {{"manifest.json", R"({"format": 1, "assets": []})"}};
  std::string root = R"({"tag": ")" + model.tag + R"(", "mesh": "shape.glb")";
  if (model.withSound)
    root +=
        R"(, "children": [{"name": "Voice", "components": [{"class": "AudioSource", "fields": {"clip": "voice.wav"}}]}])";
  std::vector<ZipEntryToWrite> entries{{"manifest.json", R"({"format": 1, "assets": ["Model"]})"},
                                       {"Model.json", root + "}"},
                                       {"shape.glb", testing::TriangleGlb()}};
  if (model.withSound) entries.push_back({"voice.wav", testing::TinyWav()});
  return entries;
}

class ModelPresenterScene : public ContentServerScene {
 protected:
  // The bundle folder as a record names it: plain "http:", as authors write it.
  std::string BundleFolder() const { return "http:" + env.Url("/bundles").substr(6); }
  // The address a bundle file is fetched from.
  std::string BundleAddress(const std::string& file) const { return env.Url("/bundles/Android/" + file); }
  void ServeBundle(const std::string& file, const ModelBundle& model = {}) {
    env.ServeZip("/bundles/Android/" + file, BundleEntries(model));
  }

  // A page on the server as a record names it ("http:"), and as a button
  // loads it ("https:").
  std::string PageLink(const std::string& path) const { return "http:" + SecurePage(path).substr(6); }
  std::string SecurePage(const std::string& path) const { return env.Url("/pages" + path); }

  // Frames until the presenter's download is over and the wait after it.
  void FinishDownload(const ModelPresenter& presenter) {
    ASSERT_TRUE(host().RunUntil([&] { return !presenter.shared().Downloading; }));
    host().Advance(0.6);
  }

  std::vector<std::string> Journal(const std::string& channel) { return world().journal().Texts(channel); }
  std::size_t Mark(const std::string& channel) { return Journal(channel).size(); }
  std::vector<std::string> Since(const std::string& channel, std::size_t mark) {
    const std::vector<std::string> all = Journal(channel);
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(mark, all.size())), all.end()};
  }
  // The addresses the web views loaded since `mark`.
  std::vector<std::string> Loaded(std::size_t webMark) {
    std::vector<std::string> urls;
    for (const std::string& line : Since("web", webMark))
      if (auto at = line.find(" load "); at != std::string::npos) urls.push_back(line.substr(at + 6));
    return urls;
  }
  // The statistics of one request type, once the requests under way have settled.
  std::vector<std::string> Reported(const std::string& request) {
    EXPECT_TRUE(env.Settle());
    return ContentServerScene::Reported(request);
  }
  bool Logged(const std::string& line) {
    const auto lines = world().log().Lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  static bool Shown(const SceneObject* object) { return object && object->activeInTree(); }
  static void Click(SceneObject* button) { ASSERT_TRUE(button->ComponentOf<Button>()->Click()); }
  std::string Pref(const std::string& key) { return world().prefs().Read(key); }

  CloudRecoEventHandler* controller = nullptr;
  CloudRecoTrackable3DEventHandler* model = nullptr;
  CloudRecoTrackable3D3DEventHandler* pair = nullptr;
  SceneObject* focusFrame = nullptr;
  SceneObject* homeButton = nullptr;
  SceneObject* errorPanel = nullptr;
  // The clip the template's audio source holds before any model.
  std::shared_ptr<const AudioClip> sceneClip = std::make_shared<const AudioClip>(AudioClip{"scene.wav", 3});

 private:
  void Build(Scene& s) override {
    controller = &AddRecognition(s);
    errorPanel = &s.CreateObject("CloudErrorCanvas", &s.CreateObject("CloudErrorHolder"));
    errorPanel->SetActiveFlag(false);
    controller->cloudErrorCanvas = errorPanel;

    SceneObject& canvas = s.CreateObject("Canvas");
    focusFrame = &s.CreateObject("FocusFrame", &canvas);
    homeButton = &s.CreateObject("HomeButton", &canvas);
    SceneObject& controls = s.CreateObject("Controls", &canvas);
    for (const char* name :
         {"3DTouchHand", "FX", "WizardButton", "Pause3DRotationButton", "Play3DRotationButton", "Reset3DButton"})
      s.CreateObject(name, &controls).Add<Button>();

    model = &Template<CloudRecoTrackable3DEventHandler>(s, "Model3D", controller->targetTemplate3D);
    pair = &Template<CloudRecoTrackable3D3DEventHandler>(s, "ModelPair", controller->targetTemplate3D3D);
  }

  template <class Presenter>
  Presenter& Template(Scene& s, const std::string& name, ImageTarget*& slot) {
    SceneObject& object = s.CreateObject(name);
    slot = &object.Add<ImageTarget>();
    object.Add<AudioSource>().clip = sceneClip;
    Presenter& p = object.Add<Presenter>();
    p.myFocusMarkerObject = focusFrame;
    p.myHomeButton = homeButton;
    p.myAudioGuideITA = std::make_shared<const AudioClip>(AudioClip{"guide-ita.wav", 60});
    const auto child = [&](const char* field, SceneObject* parent, bool shown = true) {
      SceneObject& made = s.CreateObject(name + field, parent);
      made.SetActiveFlag(shown);
      return &made;
    };
    const auto button = [&](const char* field, SceneObject* parent, bool shown = true) {
      SceneObject* made = child(field, parent, shown);
      made->Add<Button>();
      return made;
    };
    p.myPanelMenuUp = child("PanelMenuUp", &canvas(s));
    p.myPanel3D = child("Panel3D", &canvas(s));
    p.myFBButton = button("FBButton", p.myPanelMenuUp);
    p.myWWWButton = button("WWWButton", p.myPanelMenuUp);
    p.myCallButton = button("CallButton", p.myPanelMenuUp);
    p.myInfoButton = button("InfoButton", p.myPanelMenuUp);
    p.myPDFButton = button("PDFButton", p.myPanelMenuUp);
    p.myPlayButton = button("PlayButton", p.myPanelMenuUp);
    p.myFXButton = button("FXButton", p.myPanel3D, false);
    p.mySliderScaler3D = child("Slider", p.myPanel3D, false);
    p.sliderScaler3D = &p.mySliderScaler3D->template Add<Slider>();
    p.myMessageStartInteration = child("CountDown", &canvas(s), false);
    p.myMessageStartInteractionLabel = &child("CountDownNumber", p.myMessageStartInteration)->template Add<Label>();
    p.myCancelTimerButton = button("CancelTimer", p.myMessageStartInteration);
    p.myAudioGuidaAvailableMessage = child("AudioGuideHint", &canvas(s), false);
    p.downloadAnimation = child("DownloadAnimation", &canvas(s));
    p.downloadFinished = child("DownloadFinished", &canvas(s));
    p.downloadRefocus = child("DownloadRefocus", &canvas(s));
    p.myFXDayLight = child("DayLight", nullptr);
    p.myFXDayLight->template Add<Light>();
    p.myFXNightLight = child("NightLight", nullptr, false);
    p.myFXNightLight->template Add<Light>();
    return p;
  }

  static SceneObject& canvas(Scene& s) { return *s.Find("Canvas"); }
};

}  // namespace orvella
