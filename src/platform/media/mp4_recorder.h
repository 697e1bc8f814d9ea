#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/media/recorder_backend.h"

namespace orvella {

class Scene;
class World;

// A recording's real-time clock: the world's unscaled seconds since it was
// made (wall time on a phone, the virtual clock in tests), untouched by the
// game's time scale and pauses.
class RecordingClock {
 public:
  explicit RecordingClock(const World& world);
  double Now() const;

 private:
  const World& world_;
  double start_;
};

// An MP4 recording through the world's RecorderBackend, on its own root
// object "Mp4Recorder" with its inputs (recording_inputs.h). Dispose
// finishes the file; once the backend reports it complete (a later frame,
// main thread) the completion hears the path and the object goes. A
// recording that fails goes without calling the completion. Ending the scene
// first abandons an unfinished recording and waits for a finishing one.
// Journal "record": "start WxH FPSfps BITRATEbit/s key SECONDSs sound
// RATExCHANNELS" (or "sound off"), "finish N frames", "done PATH" or "error
// WHY".
class Mp4Recorder : public Component {
 public:
  using Completion = std::function<void(const std::string& path)>;

  // The file goes into the "Recordings" folder of the private storage.
  static Mp4Recorder& Create(Scene& scene, const RecordingFormat& format, Completion onComplete);

  const RecordingFormat& format() const { return format_; }
  // The recording the inputs feed; null once disposed.
  Recording* recording() { return disposed_ ? nullptr : recording_.get(); }
  void CountFrame() { ++frames_; }

  // No more input: the file is finished in the background. Again: nothing.
  void Dispose();
  bool disposed() const { return disposed_; }

  void Update() override;

 private:
  RecordingFormat format_;
  Completion onComplete_;
  std::unique_ptr<Recording> recording_;
  long frames_ = 0;
  bool disposed_ = false;
};

}  // namespace orvella
