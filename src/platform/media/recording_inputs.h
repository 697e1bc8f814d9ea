#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/scene_object.h"
#include "platform/media/audio_backend.h"
#include "platform/media/mp4_recorder.h"
#include "platform/ui/picture.h"

namespace orvella {

// What a recording's inputs share: they live on the recorder's object, feed
// its recording on the recording's clock until disposed, and stop by
// themselves once the recorder is.
class RecordingInput : public Component {
 public:
  // Takes the input off; nothing more reaches the recording from it.
  void Dispose() { sceneObject().Remove(*this); }

 protected:
  template <class Input>
  static Input& AttachTo(Mp4Recorder& recorder, const RecordingClock& clock) {
    auto& input = recorder.sceneObject().Add<Input>();
    input.recorder_ = &recorder;
    input.clock_.emplace(clock);
    return input;
  }

  Mp4Recorder* recorder_ = nullptr;
  std::optional<RecordingClock> clock_;
};

// The picture input: at the end of every frame whose time on the
// recording's clock has reached the next frame slot (1 / frame rate apart,
// the first at once), the world's FrameSource picture (the whole drawn
// screen) goes to the recording stamped with that time.
class RecordingCameraInput : public RecordingInput {
 public:
  static RecordingCameraInput& Attach(Mp4Recorder& recorder, const RecordingClock& clock) {
    return AttachTo<RecordingCameraInput>(recorder, clock);
  }

  void Start() override;

 private:
  Task TakeFrames();

  std::int64_t nextSlot_ = 0;
  Picture frame_;
};

// The sound input: what the world's sound output plays, taken from its tap
// every frame and handed on in the order it was mixed, stamped on the
// recording's clock. The output mixes in buffers of its own rhythm, so the
// sound may trail or lead the clock, never by more than a picture frame:
// what waits in the tap beyond a frame is dropped, oldest first, and when
// the tap falls more than a frame short, silence fills up to a frame
// behind. An output with no tap (the simulated one), or a recording in
// another format than outputs mix in, gets silence of the clock's length; a
// picture-only recording gets nothing.
class RecordingAudioInput : public RecordingInput {
 public:
  static RecordingAudioInput& Attach(Mp4Recorder& recorder, const RecordingClock& clock);

  void Update() override;

 private:
  std::shared_ptr<SoundTap> tap_;
  std::unique_ptr<AudioVoice> listening_;
  std::vector<float> taken_;  // a frame's samples, silence past what the tap had
  std::int64_t written_ = 0;  // sample frames handed over
};

}  // namespace orvella
