/*
 * Swaps FFmpeg's video and recorder into a bundle, holds on to the ones it took out, and reaches
 * the new ones through plain pointers. Those pointers are good only as long as whoever owns the
 * bundle's backends keeps them.
 */
#include "tools/sim/ffmpeg_media.h"

#include <iostream>

#include "platform/engine/world.h"
#include "platform/media/ffmpeg/ffmpeg_recorder.h"
#include "platform/media/ffmpeg/ffmpeg_video.h"

namespace orvella {

namespace {

// Generous for a sanitizer build on two cores: a frame's decoding or
// encoding takes milliseconds.
constexpr double kSettleLimitSeconds = 20;

}  // namespace

FfmpegMedia::FfmpegMedia(Backends& bundle)
    : idleVideo_(std::move(bundle.video)), idleRecorder_(std::move(bundle.recorder)) {
  auto video = std::make_unique<FfmpegVideo>();
  auto recorder = std::make_unique<FfmpegRecorder>();
  // Taken before the moves below, which leave the local pointers null.
  video_ = video.get();
  recorder_ = recorder.get();
  bundle.video = std::move(video);
  bundle.recorder = std::move(recorder);
}

FfmpegMedia::~FfmpegMedia() = default;

void FfmpegMedia::PlaySoundThrough(AudioBackend& output) { video_->PlaySoundThrough(&output); }

void FfmpegMedia::SettleEachFrame(World& world) {
  world.AddFrameHook(FramePhase::Tweens, [video = video_, recorder = recorder_] {
    // The recorder's wait is skipped when the video's runs out, so a frame prints at most one
    // message, whichever of the two was late.
    if (!video->WaitUntilSettled(kSettleLimitSeconds) || !recorder->WaitUntilSettled(kSettleLimitSeconds))
      std::cerr << "orvella-sim: the media threads did not come to rest within " << kSettleLimitSeconds << " s"
                << std::endl;
  });
}

}  // namespace orvella
