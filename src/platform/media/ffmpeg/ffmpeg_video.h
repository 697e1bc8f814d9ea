#pragma once
#include <memory>
#include <string>

#include "platform/media/ffmpeg/worker_list.h"
#include "platform/media/video_backend.h"

namespace orvella {

class DecodingClip;

// The media stack on FFmpeg's libraries: clips are real files (MP4 and the
// other containers FFmpeg reads), each opened and decoded on a thread of its
// own, a few frames ahead of the play position its player asks about; the
// player's frame at a position is the latest decoded one at or before it.
// Opening errors read "file not found: PATH", "no video address", "cannot
// read PATH: WHY", "no video to play in PATH" or "cannot decode PATH: WHY".
// A full-screen movie reads the file's header at once and has the screen
// for the clip's length. Main-thread calls never wait for a decoder.
class FfmpegVideo final : public VideoBackend {
 public:
  FfmpegVideo();
  ~FfmpegVideo() override;

  std::unique_ptr<VideoClip> Open(const std::string& path) override;
  std::unique_ptr<FullScreenMovie> PlayFullScreen(const std::string& path, const MovieStyle& style) override;

  // Waits, up to `maxSeconds` of wall-clock time, until every open clip's
  // thread has nothing left to do: for a run on a virtual clock that wants
  // each frame to show what is due (tests, snapshots). Returns whether they
  // all came to rest in time.
  bool WaitUntilSettled(double maxSeconds);

 private:
  std::shared_ptr<WorkerList<DecodingClip>> openClips_;
};

}  // namespace orvella
