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
#include <vector>

#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image_slot.h"
#include "presenters/slideshow/cloud_reco_trackable_image_slide_show_event_handler.h"
#include "tests/presenters/content_download_scene.h"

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

class SlideshowScene : public ContentDownloadScene {
 protected:
  using Texts = std::vector<std::string>;
  using ContentDownloadScene::Shown;

  void SetUp() override {
    env.Serve("/media/album/album.png", PlainPng(4, 3, 200, 200, 200));
    ServeAlbum("/media/album/album.zip", {"a.png", "b.png", "c.png"});
    ContentDownloadScene::SetUp();
  }

  std::filesystem::path Folder(const std::string& name) const { return Media() / name; }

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
    engine.targetFinder().StartSearching();
    ASSERT_NO_FATAL_FAILURE(Recognise(name, "SLIDESHOW", children));
    Track(name, state);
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

  CloudRecoTrackableImageSlideShowEventHandler* slides = nullptr;

 private:
  void Build(Scene& s) override {
    auto& controller = AddRecognition(s);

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
    AddDownloadFeedback(s, canvas, *slides, false);
  }
};

}  // namespace orvella
