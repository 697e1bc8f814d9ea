#pragma once
#include <memory>
#include <string>

#include "platform/media/audio_backend.h"
#include "platform/media/ffmpeg/worker_list.h"
#include "platform/media/video_backend.h"

namespace orvella {

class DecodingClip;

// The media stack on FFmpeg's libraries: clips are real files (MP4 and the
// other containers FFmpeg reads), each opened and decoded on a thread of its
// own, a few frames ahead of the play position its player asks about; the
// player's frame at a position is the latest decoded one at or before it.
// Given a sound output, a clip's sound track plays there while its player
// plays, on the player's time (see DecodingClip); without one, or for a
// clip with no sound, only the picture plays.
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

  // Clips opened from now on play their sound through `output` (none: no
  // sound), which outlives them. The program that picks the backends joins
  // the two.
  void PlaySoundThrough(AudioBackend* output) { soundOutput_ = output; }

  // Waits, up to `maxSeconds` of wall-clock time, until every open clip's
  // thread has nothing left to do: for a run on a virtual clock that wants
  // each frame to show what is due (tests, snapshots). Returns whether they
  // all came to rest in time.
  bool WaitUntilSettled(double maxSeconds);

 private:
  std::shared_ptr<WorkerList<DecodingClip>> openClips_;
  AudioBackend* soundOutput_ = nullptr;
};

}  // namespace orvella
