#pragma once
// The slideshow path against the content server in-process on 127.0.0.1:
// the recognition controller and the slideshow template with its presenter,
// slide template and container, panels, follow frames and buttons, download
// feedback and the question's panel.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ar/cloud_recognition.h"
#include "platform/ar/image_target.h"
#include "platform/ar/tracking_engine.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image_slot.h"
#include "platform/ui/label.h"
#include "presenters/slideshow/cloud_reco_trackable_image_slide_show_event_handler.h"
#include "recognition/cloud_reco_event_handler.h"
#include "recognition/modal_panel.h"
#include "recognition/modal_panel_scene.h"
#include "tests/support/content_server_host.h"

namespace orvella {

// A PNG of one colour.
inline std::string PlainPng(int width, int height, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  std::vector<std::uint8_t> rgba;
  for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {red, green, blue, 255});
  std::string out;
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  stbi_write_png_to_func(append, &out, width, height, 4, rgba.data(), width * 4);
  return out;
}

// What a record names on the server.
struct SlideContent {
  std::string zip;      // the archive's address as the metadata writes it
  std::string picture;  // the target picture's address; empty asks nothing
  std::string more = "";  // further elements of the record
};

class SlideshowScene : public ::testing::Test {
 protected:
  using Texts = std::vector<std::string>;

  void SetUp() override {
    world().SetService<TrackingEngine>(&engine);
    env.Serve("/media/album/album.png", PlainPng(4, 3, 200, 200, 200));
    ServeAlbum("/media/album/album.zip", {"a.png", "b.png", "c.png"});
    world().RegisterScene("Main", [this](Scene& scene) { Build(scene); });
    world().LoadSceneNow("Main");
    host().Step();
  }

  World& world() { return env.world(); }
  testing::TestHost& host() { return env.host(); }
  std::filesystem::path Folder(const std::string& name) const { return env.storage() / "Quiv1" / "Orvella" / name; }

  // An archive of small PNGs, one colour each, under the given names.
  void ServeAlbum(const std::string& path, const std::vector<std::string>& names) {
    std::vector<ZipEntryToWrite> entries;
    std::uint8_t shade = 40;
    for (const std::string& name : names) entries.push_back({name, PlainPng(2, 2, shade += 40, 0, 0)});
    env.ServeZip(path, entries);
  }
  SlideContent Album() { return {env.Url("/media/album/album.zip"), env.Url("/media/album/album.png")}; }
  SlideContent AlbumWithoutQuestion() { return {env.Url("/media/album/album.zip"), ""}; }

  // The image recognised with a "SLIDESHOW" record, then seen by the camera.
  void Sight(const std::string& name, const SlideContent& content, TrackingState state = TrackingState::Tracked) {
    std::string children = "<urlZipFileName>" + content.zip + "</urlZipFileName>";
    if (!content.picture.empty()) children += "<urlImageMarkerFileName>" + content.picture + "</urlImageMarkerFileName>";
    children += content.more;
    // The database keeps a byte-order mark ahead of the XML.
    const std::string metadata =
        "\xEF\xBB\xBF<cloudMarker><markers><marker id=\"SLIDESHOW\">" + children + "</marker></markers></cloudMarker>";
    engine.targetFinder().StartSearching();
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
  // A new album framed and taken, with the image kept in view: asked,
  // downloaded, the hint's 3 s waited; its slides are built next frame.
  void Download(const std::string& name = "album") {
    Sight(name, Album());
    Settle();
    Answer(true);
    Settle();
    host().Advance(3.1);
  }

  bool QuestionShown() const { return panel->ModalPanelObject->activeFlag(); }
  bool Shown(const SceneObject* object) const { return object->activeInTree(); }
  std::vector<std::string> Fetched() {
    std::vector<std::string> urls;
    for (const std::string& line : env.Requests())
      if (line.rfind("GET ", 0) == 0) urls.push_back(line.substr(4, line.find(" -> ") - 4));
    return urls;
  }
  std::vector<std::string> Answers() {
    std::vector<std::string> bodies;
    for (const auto& report : env.server().StoredReports())
      if (report.request == "previewMarker") bodies.push_back(report.body);
    return bodies;
  }
  // The slides under the container, bottom to top.
  Texts Slides() const {
    Texts names;
    for (const SceneObject* slide : slides->imageSlide->children()) names.push_back(slide->name());
    return names;
  }
  // The pictures put on display, in order ("slide PATH FILE MASK ORIGIN").
  Texts Shown() {
    Texts files;
    for (const std::string& line : world().journal().Texts("slide")) {
      const auto file = line.find(' ') + 1;
      files.push_back(line.substr(file, line.find(' ', file) - file));
    }
    return files;
  }

  testing::ContentServerHost env;
  SimulatedTracking& camera = env.host().tracking();
  TrackingEngine engine{env.world(), camera};
  CloudRecoTrackableImageSlideShowEventHandler* slides = nullptr;
  ModalPanel* panel = nullptr;

 private:
  void Build(Scene& s) {
    SceneObject& recognition = s.CreateObject("CloudRecognition");
    recognition.Add<CloudRecognition>();
    auto& controller = recognition.Add<CloudRecoEventHandler>();

    SceneObject& templ = s.CreateObject("Slides");
    controller.targetTemplateImageSlideShow = &templ.Add<ImageTarget>();
    slides = &templ.Add<CloudRecoTrackableImageSlideShowEventHandler>();
    SceneObject& canvas = s.CreateObject("Canvas");
    auto made = [&](const char* name, SceneObject* parent) { return &s.CreateObject(name, parent); };
    auto button = [&](const char* name, SceneObject* parent) { return &made(name, parent)->Add<Button>().sceneObject(); };

    SceneObject& slide = *made("Slide", &templ);
    slide.SetActiveFlag(false);
    auto& animator = slide.Add<Animator>();
    for (const char* uncovering : {"open", "show"}) animator.AddState({uncovering, 0.5, true, 0, 1});
    animator.AddState({"hide", 0.5, true, 1, 0});
    slide.Add<ImageSlot>().SetFilled(true);
    slide.Add<Button>();
    slides->imageSlideShow = &slide;
    slides->myPanelVideo = made("Content", &canvas);
    slides->imageSlide = made("Container", slides->myPanelVideo);
    slides->slideShowTime = 2;

    slides->myPanelMenuUp = made("Menu", &canvas);
    slides->myPDFButton = button("PDFButton", slides->myPanelMenuUp);
    slides->myWWWButton = button("WWWButton", slides->myPanelMenuUp);
    slides->myPanelVideoFollow = made("Follow", &canvas);
    slides->m_Follow = made("FollowLandscape", slides->myPanelVideoFollow);
    slides->m_FollowVertical = made("FollowPortrait", slides->myPanelVideoFollow);
    slides->myButtonPlayVideo = button("Play", slides->myPanelVideoFollow);
    slides->myButtonPauseVideo = button("Pause", slides->myPanelVideoFollow);
    slides->myButtonCancelVideo = button("Close", slides->myPanelVideoFollow);
    slides->myButtonReplayVideo = button("Replay", slides->myPanelVideoFollow);
    slides->m_Video = made("Surface", &templ);
    slides->myHomeButton = made("HomeButton", &canvas);
    slides->myFocusMarkerObject = made("FocusMarker", &canvas);
    slides->myMessageStartInteration = made("CountDown", &canvas);

    slides->downloadAnimation = made("downloadAnimation", &canvas);
    slides->downloadFinished = made("downloadFinished", &canvas);
    slides->downloadRefocus = made("downloadRefocus", &canvas);
    slides->downloadRefocusImageMarker = made("downloadRefocusImageMarker", &canvas);
    slides->downloadRefocusImageMarkerSprite = &made("Landscape", slides->downloadRefocusImageMarker)->Add<ImageSlot>();
    slides->downloadRefocusImageMarkerVerticalSprite =
        &made("Portrait", slides->downloadRefocusImageMarker)->Add<ImageSlot>();
    slides->modalPanelObject = made("QuestionLandscape", &canvas);
    slides->modalPanelVerticalObject = made("QuestionPortrait", &canvas);
    panel = &AddModalPanel(s, &canvas);
  }
};

}  // namespace orvella
