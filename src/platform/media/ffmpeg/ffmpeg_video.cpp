/*
 * Opens clips that share one list of workers and one sound output, and plays full-screen movies as
 * a mere length of time read from the file.
 */
#include "platform/media/ffmpeg/ffmpeg_video.h"

#include "platform/media/ffmpeg/av_error.h"
#include "platform/media/ffmpeg/clip_decoder.h"
#include "platform/media/ffmpeg/decoding_clip.h"
#include "platform/media/timed_movie.h"

namespace orvella {

FfmpegVideo::FfmpegVideo() : openClips_(std::make_shared<WorkerList<DecodingClip>>()) { QuietFfmpegLog(); }

FfmpegVideo::~FfmpegVideo() = default;

std::unique_ptr<VideoClip> FfmpegVideo::Open(const std::string& path) {
  return std::make_unique<DecodingClip>(path, openClips_, soundOutput_);
}

std::unique_ptr<FullScreenMovie> FfmpegVideo::PlayFullScreen(const std::string& path, const MovieStyle&) {
  try {
    // The decoder is a temporary that lives just long enough to read the length; nothing is
    // decoded for show.
    return std::make_unique<TimedMovie>(ClipDecoder(path).info().length);
  } catch (const ClipReadError& e) {
    return std::make_unique<TimedMovie>(e.what());
  }
}

bool FfmpegVideo::WaitUntilSettled(double maxSeconds) { return openClips_->WaitUntilIdle(maxSeconds); }

}  // namespace orvella
