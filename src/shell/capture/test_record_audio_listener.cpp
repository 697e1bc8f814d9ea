/*
 * Records a fixed stretch in one coroutine: it creates a silent recorder, attaches the camera
 * input, waits, then disposes of both; the recorder's callback reports the finished file.
 */
#include "shell/capture/test_record_audio_listener.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/media/mp4_recorder.h"
#include "platform/media/recording_inputs.h"
#include "platform/media/share_sheet.h"
#include "shell/capture/video_natrec_controller.h"

namespace orvella {

void testRecordAudioListener::Start() { StartTask(Record()); }

Task testRecordAudioListener::Record() {
  World& world = this->world();
  const RecordingClock clock(world);
  // The callback captures the world and not this component, so it does not depend on the component
  // still being there when the file is complete.
  Mp4Recorder& recorder = Mp4Recorder::Create(sceneObject().scene(),
                                              VideoNATRECController::FormatFor(world.device(), false),
                                              [&world](const std::string& path) {
                                                world.log().Write("Saved recording to: " + path);
                                                AddToGallery(world, path);
                                              });
  RecordingCameraInput& camera = RecordingCameraInput::Attach(recorder, clock);
  co_await WaitSeconds{kSeconds};
  // The input goes before the recorder it feeds, the order VideoNATRECController also keeps.
  camera.Dispose();
  recorder.Dispose();
}

}  // namespace orvella
