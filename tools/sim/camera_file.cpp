/*
 * Feeds a camera from a picture or a playing clip. Show chooses the source and keeps a clip in the
 * shared Playing; the hook added by the constructor looks there in each frame and passes the
 * clip's current image to the camera. A still picture needs no further work, so the hook then
 * returns early.
 */
#include "tools/sim/camera_file.h"

#include <iostream>

#include "platform/engine/world.h"
#include "platform/media/ffmpeg/clip_decoder.h"
#include "platform/media/ffmpeg/video_camera_feed.h"
#include "platform/render/render_error.h"
#include "platform/render/still_camera_feed.h"

namespace orvella {

namespace {

// Generous for a sanitizer build on two cores: a frame decodes in milliseconds.
constexpr double kDecodeLimitSeconds = 20;

}  // namespace

struct CameraFile::Playing {
  StillCameraFeed& camera;
  std::unique_ptr<VideoCameraFeed> video;
};

CameraFile::CameraFile(World& world, StillCameraFeed& camera)
    : world_(world), playing_(std::make_shared<Playing>(Playing{camera, nullptr})) {
  // The hook stays with the world and may run after this object is gone; the weak pointer then
  // locks to null and nothing is touched.
  world.AddFrameHook(FramePhase::Tweens, [weak = std::weak_ptr<Playing>(playing_)] {
    const auto playing = weak.lock();
    if (!playing || !playing->video) return;
    if (!playing->video->WaitForFrameDue(kDecodeLimitSeconds))
      std::cerr << "orvella-sim: the camera's video frame was not decoded within " << kDecodeLimitSeconds << " s"
                << std::endl;
    playing->camera.Show(playing->video->Image());
  });
}

CameraFile::~CameraFile() = default;

std::string CameraFile::Show(const std::filesystem::path& file) {
  try {
    if (!IsVideoFile(file)) {
      playing_->camera.Show(ReadPictureFile(file));
      // Dropped only once the new picture has been read, so a file that fails to read leaves a
      // running clip playing.
      playing_->video.reset();
      return "";
    }
    // The clip's time starts with the camera line, on the world's clock.
    playing_->video = std::make_unique<VideoCameraFeed>(file, [&world = world_] { return world.time().unscaledTime; });
  } catch (const RenderError& e) {
    return e.what();
  } catch (const ClipReadError& e) {
    return e.what();
  }
  return "";
}

}  // namespace orvella
