#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/private_storage.h"
#include "platform/ui/drawable_tween.h"
#include "tests/presenters/video_menu_scene.h"

namespace orvella {

// The video path with what the presenter adds to it: the follow panel's
// video buttons, the framing guide's blink and the web button's colour, and
// videos already in the media folder.
class VideoPresenterScene : public VideoMenuScene {
 protected:
  static constexpr const char* kSurfaceNames[] = {
      "Video",        "VideoVertical",        "VideoCurved",      "VideoVerticalCurved", "VideoVerticalShield",
      "VideoCircle",  "VideoSquare",          "VideoBV",          "VideoCopertinaPocket", "VideoInsegnaQuiv",
      "VideoIPhoneX", "VideoSticker",         "VideoAlpha"};

  void SetUp() override {
    Start();
    auto button = [this](const char* name) {
      return &world().scene()->CreateObject(name, video->myPanelVideoFollow).Add<Button>().sceneObject();
    };
    video->myButtonPlayVideo = button("PlayVideo");
    video->myButtonPauseVideo = button("PauseVideo");
    video->myButtonCancelVideo = button("CancelVideo");
    video->myButtonReplayVideo = button("ReplayVideo");
    video->myFocusMarker = &video->myFocusMarkerObject->Add<AlphaTween>();
    video->myWWWColor = &video->myWWWButton->Add<ColorTween>();
    video->myMessageStartInteration->SetActiveFlag(false);
  }

  // A clip of `seconds` in the media folder, as a download leaves it.
  std::string Cache(const std::string& file, double seconds = 20) {
    const std::filesystem::path folder = host.storage() / "Quiv1" / "Orvella";
    std::filesystem::create_directories(folder);
    PrivateStorage::WriteFileAtomically(folder / file, "clip");
    PrivateStorage::WriteFileAtomically(folder / (file + ".len"), std::to_string(seconds));
    return (folder / file).string();
  }

  // A "2D" record playing `file` from the pages host (never fetched while cached).
  std::string VideoRecord(const std::string& file, const std::string& more = "") {
    return "<urlVideoFileName>" + pages + "/" + file + "</urlVideoFileName>" + more;
  }

  // The image recognised with one record and then tracked; a frame later
  // its video has prepared and plays.
  void Sight(const std::string& name, const std::string& children, const std::string& kind = "2D") {
    Recognise(name, children, kind);
    Track(name, TrackingState::Tracked);
    host.Step();
  }
  void Lose(const std::string& name) { Track(name, TrackingState::NoPose); }

  bool Shown(const std::string& name) { return Object(name).activeInTree(); }
  std::vector<std::string> ShownSurfaces() {
    std::vector<std::string> shown;
    for (const char* name : kSurfaceNames)
      if (Shown(name)) shown.push_back(name);
    return shown;
  }
  std::string TargetSurface() {
    const Surface* surface = video->m_srcVideo->targetSurface();
    return surface ? surface->sceneObject().name() : "none";
  }

  // Statistics bodies of one request type, once the requests have settled.
  std::vector<std::string> Reports(const std::string& request) {
    Settle();
    std::vector<std::string> bodies;
    for (const std::string& line : Journal("http"))
      if (line.find("\"request\":\"" + request + "\"") != std::string::npos) bodies.push_back(line);
    return bodies;
  }
};

}  // namespace orvella
