#pragma once
#include <cstdint>
#include <optional>

#include "platform/engine/component.h"
#include "platform/media/mp4_recorder.h"
#include "platform/ui/picture.h"

namespace orvella {

// The picture input of a recording: at the end of every frame whose time on
// the recording's clock has reached the next frame slot (1 / frame rate
// apart, the first at once), the world's FrameSource picture (the whole
// drawn screen) goes to the recording stamped with that time. Lives on the
// recorder's object; Dispose takes it off.
class RecordingCameraInput : public Component {
 public:
  static RecordingCameraInput& Attach(Mp4Recorder& recorder, const RecordingClock& clock);
  void Dispose();

  void Start() override;

 private:
  Task TakeFrames();

  Mp4Recorder* recorder_ = nullptr;
  std::optional<RecordingClock> clock_;
  std::int64_t nextSlot_ = 0;
  Picture frame_;
};

// The sound input: every frame, the samples of the recording's clock time
// that has run since the last frame. The engine's output offers no mix to
// tap, so what it hands over is silence of the right length; a picture-only
// recording gets nothing. Lives on the recorder's object; Dispose takes it off.
class RecordingAudioInput : public Component {
 public:
  static RecordingAudioInput& Attach(Mp4Recorder& recorder, const RecordingClock& clock);
  void Dispose();

  void Update() override;

 private:
  Mp4Recorder* recorder_ = nullptr;
  std::optional<RecordingClock> clock_;
  std::int64_t written_ = 0;  // sample frames handed over
};

}  // namespace orvella
