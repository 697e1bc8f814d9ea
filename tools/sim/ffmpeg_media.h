#pragma once
#include <memory>

#include "app/backends.h"

namespace orvella {

class FfmpegRecorder;
class FfmpegVideo;
class World;

// FFmpeg's video decoder and MP4 recorder in place of the simulated ones
// (`--media ffmpeg`): clips are decoded from their real files, so video
// surfaces and snapshots show their frames, and recordings are real MP4
// files. The simulated ones it replaces stay alive and idle, so references
// the runner holds to them stay good.
class FfmpegMedia {
 public:
  // Swaps them into `bundle`, before the app takes it.
  explicit FfmpegMedia(Backends& bundle);
  FfmpegMedia(const FfmpegMedia&) = delete;
  FfmpegMedia& operator=(const FfmpegMedia&) = delete;
  ~FfmpegMedia();

  // Makes every frame of `world` (the app's that took the bundle) wait,
  // after its updates and tasks, for the decoder and encoder threads to have
  // done what they were asked, so that on the virtual clock each frame shows
  // the video frame due (players take it in their LateUpdate) and a
  // recording finished before then has its file at the next frame's updates,
  // however fast the machine. A wait that runs past its wall-clock limit is
  // named on standard error and the run goes on.
  void SettleEachFrame(World& world);
  // Clips opened from now on play their sound through `output` (the
  // bundle's, once the program has put its real one there).
  void PlaySoundThrough(AudioBackend& output);

 private:
  std::unique_ptr<VideoBackend> idleVideo_;
  std::unique_ptr<RecorderBackend> idleRecorder_;
  FfmpegVideo* video_ = nullptr;        // owned by the bundle
  FfmpegRecorder* recorder_ = nullptr;  // owned by the bundle
};

}  // namespace orvella
