#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/ui/picture.h"

namespace orvella {

// What a recording is asked to be: the picture in the file, its rhythm and
// rate, and the sound track (none when the sample rate is 0).
struct RecordingFormat {
  int width = 0;   // pixels, above 0
  int height = 0;  // pixels, above 0
  int frameRate = 30;
  int videoBitRate = 0;          // bits per second
  double keyFrameInterval = 0;   // seconds between key frames
  int audioSampleRate = 0;       // samples per second and channel; 0: picture only
  int audioChannels = 0;         // interleaved in AddSound; 0 with no sound track
  int audioBitRate = 64'000;     // bits per second and channel
};

// How a recording ended: the complete file, or why there is none.
struct RecordingOutcome {
  std::filesystem::path file;  // set when it worked
  std::string error;           // set when it did not, e.g. "cannot write FILE: WHY"
};

// One recording being made. Every call is made on the main thread and
// returns at once: a backend that encodes does so on its own thread and
// keeps the outcome until asked. Never throws.
class Recording {
 public:
  // Dropping a recording that was never finished abandons it: no file is
  // left behind. Dropping one that is finishing waits for its file to be
  // complete (the outcome is then lost).
  virtual ~Recording() = default;

  // A picture that shows from `seconds` after the recording began (the
  // recording's own real-time clock) until the next one; stamps grow. Any
  // size: the backend scales it to the format.
  virtual void AddFrame(const Picture& picture, double seconds) = 0;
  // Interleaved samples in -1..1, `format.audioChannels` a frame, the first
  // of them heard `seconds` after the recording began. Ignored for a
  // picture-only recording.
  virtual void AddSound(std::span<const float> samples, double seconds) = 0;
  // No more input: the file is completed. Called at most once; frames and
  // sound after it are ignored.
  virtual void Finish() = 0;
  // None until the file is complete (or has failed) after Finish, then the
  // outcome, once. Asked once a frame.
  virtual std::optional<RecordingOutcome> TakeOutcome() = 0;
};

// What the MP4 recorder needs of the phone's media stack: recordings into
// files of its own naming inside a folder. Called on the main thread only;
// journals nothing (the recorder component does). The world's service.
class RecorderBackend {
 public:
  virtual ~RecorderBackend() = default;
  // Starts a recording of `format` whose file goes into `folder` (made
  // when missing). A recording that cannot start reports its error as the
  // outcome of Finish.
  virtual std::unique_ptr<Recording> Start(const RecordingFormat& format, const std::filesystem::path& folder) = 0;
};

}  // namespace orvella
