/*
 * Carries one recording from its start to a reported end. Create puts the recorder on its own
 * object and starts the backend, Dispose closes the input and asks for the file, and Update then
 * polls until an outcome arrives, reports it and destroys the object. The disposed_ flag separates
 * feeding from waiting.
 */
#include "platform/media/mp4_recorder.h"

#include <cstdio>

#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace orvella {

namespace {

constexpr const char* kRecordingsFolder = "Recordings";

// For example "start 1280x720 30fps 5000000bit/s key 2s sound 48000x2"; %g writes 2.0 as 2.
std::string StartLine(const RecordingFormat& f) {
  char text[160];
  std::snprintf(text, sizeof text, "start %dx%d %dfps %dbit/s key %gs ", f.width, f.height, f.frameRate,
                f.videoBitRate, f.keyFrameInterval);
  std::string line = text;
  if (f.audioSampleRate > 0)
    line += "sound " + std::to_string(f.audioSampleRate) + "x" + std::to_string(f.audioChannels);
  else
    line += "sound off";
  return line;
}

}  // namespace

// The inputs hold copies of a clock; a copy keeps start_, so they share one zero.
RecordingClock::RecordingClock(const World& world) : world_(world), start_(world.time().unscaledTime) {}

double RecordingClock::Now() const { return world_.time().unscaledTime - start_; }

Mp4Recorder& Mp4Recorder::Create(Scene& scene, const RecordingFormat& format, Completion onComplete) {
  World& world = scene.world();
  Mp4Recorder& recorder = scene.CreateObject("Mp4Recorder").Add<Mp4Recorder>();
  recorder.format_ = format;
  recorder.onComplete_ = std::move(onComplete);
  world.journal().Record(channel::kRecord, StartLine(format));
  recorder.recording_ = world.Require<RecorderBackend>().Start(format, world.storage().root() / kRecordingsFolder);
  return recorder;
}

void Mp4Recorder::Dispose() {
  if (disposed_) return;
  // Set before Finish: recording() gives null from here on, so the inputs stop feeding, and a
  // second call cannot finish twice.
  disposed_ = true;
  world().journal().Record(channel::kRecord, "finish " + std::to_string(frames_) + " frames");
  recording_->Finish();
}

void Mp4Recorder::Update() {
  if (!disposed_) return;
  std::optional<RecordingOutcome> outcome = recording_->TakeOutcome();
  if (!outcome) return;
  if (outcome->error.empty()) {
    world().journal().Record(channel::kRecord, "done " + outcome->file.string());
    if (onComplete_) onComplete_(outcome->file.string());
  } else {
    world().journal().Record(channel::kRecord, "error " + outcome->error);
  }
  sceneObject().scene().Destroy(sceneObject());
}

}  // namespace orvella
