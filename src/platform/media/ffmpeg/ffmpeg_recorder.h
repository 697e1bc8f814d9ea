#pragma once
#include <memory>

#include "platform/media/ffmpeg/worker_list.h"
#include "platform/media/recorder_backend.h"

namespace orvella {

class EncodingRecording;

// The MP4 recorder on FFmpeg's libraries: H.264 video (libx264) and AAC
// sound, written by one background thread per recording. A recording's file
// is "VID_YYYYMMDD_HHMMSS.mp4" by the local time it started ("-2", "-3"...
// added when taken), made in the folder at Start. Frames and sound are
// copied and queued; while the encoder is behind, a new frame takes the
// place of the newest queued one (the one before it shows on), so the main
// thread never waits. Errors: "cannot make FOLDER: WHY", "cannot write FILE:
// WHY", "cannot encode FILE: WHY"; a failed or abandoned recording leaves no
// file.
class FfmpegRecorder final : public RecorderBackend {
 public:
  // Frames waiting for the encoder before a new one replaces the newest.
  static constexpr std::size_t kMostQueuedFrames = 8;

  explicit FfmpegRecorder(int encoderThreads = 2);

  std::unique_ptr<Recording> Start(const RecordingFormat& format, const std::filesystem::path& folder) override;

  // Waits, up to `maxSeconds` of wall-clock time, until every recording has
  // encoded what it was given and every finishing one has its outcome: for a
  // run on a virtual clock that wants the outcome on the frame after Finish.
  // Returns whether they all came to rest in time.
  bool WaitUntilSettled(double maxSeconds);

 private:
  int encoderThreads_;
  std::shared_ptr<WorkerList<EncodingRecording>> live_;
};

}  // namespace orvella
