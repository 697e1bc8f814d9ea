/*
 * Stands in for an encoder by noting what it is given and writing a line of text about it. Start
 * puts one Asked record in the recorder's list and shares it with the recording, which fills it as
 * frames and sound arrive. Finish writes the file from that record and keeps the outcome until
 * TakeOutcome collects it.
 */
#include "platform/media/simulated_recorder.h"

#include <cstdio>
#include <system_error>
#include <utility>

#include "platform/engine/private_storage.h"

namespace orvella {

namespace {

// What the placeholder file says: enough for a reader to check the request.
std::string Description(const SimulatedRecorder::Asked& asked) {
  const RecordingFormat& f = asked.format;
  char text[256];
  std::snprintf(text, sizeof text,
                "simulated recording %dx%d at %d fps, %d bit/s, key frame every %g s, sound %d Hz x %d; "
                "%zu frames, %zu sound samples\n",
                f.width, f.height, f.frameRate, f.videoBitRate, f.keyFrameInterval, f.audioSampleRate,
                f.audioChannels, asked.frameTimes.size(), asked.soundSamples);
  return text;
}

// Returns the lowest free number: with recording-1 and recording-3 present it gives recording-2.
// When exists fails it returns false, so that name counts as free and the loop ends.
std::filesystem::path FreeName(const std::filesystem::path& folder) {
  std::error_code ec;
  for (int n = 1;; ++n) {
    auto file = folder / ("recording-" + std::to_string(n) + ".mp4");
    if (!std::filesystem::exists(file, ec)) return file;
  }
}

class SimulatedRecording final : public Recording {
 public:
  SimulatedRecording(std::shared_ptr<SimulatedRecorder::Asked> asked, std::filesystem::path folder)
      : asked_(std::move(asked)), folder_(std::move(folder)) {}

  void AddFrame(const Picture& picture, double seconds) override {
    // Frames after Finish are dropped, so the record keeps matching the file's text.
    if (asked_->finished) return;
    asked_->frameTimes.push_back(seconds);
    asked_->frameWidths.push_back(picture.width);
    asked_->frameHeights.push_back(picture.height);
  }

  void AddSound(std::span<const float> samples, double) override {
    if (asked_->finished || asked_->format.audioSampleRate == 0) return;
    asked_->soundSamples += samples.size();
  }

  void Finish() override {
    if (asked_->finished) return;
    // Set before writing, so a second Finish neither writes another file nor replaces the outcome,
    // even when the first write failed.
    asked_->finished = true;
    outcome_ = Write();
  }

  // Hands the outcome out once: empty before Finish and again after it was taken.
  std::optional<RecordingOutcome> TakeOutcome() override { return std::exchange(outcome_, std::nullopt); }

 private:
  RecordingOutcome Write() {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // A folder that already exists sets no error here.
    if (ec) return {{}, "cannot make " + folder_.string() + ": " + ec.message()};
    auto file = FreeName(folder_);
    try {
      PrivateStorage::WriteFileAtomically(file, Description(*asked_));
    } catch (const std::exception& e) {
      return {{}, e.what()};
    }
    asked_->file = file;
    return {file, ""};
  }

  std::shared_ptr<SimulatedRecorder::Asked> asked_;
  std::filesystem::path folder_;
  std::optional<RecordingOutcome> outcome_;
};

}  // namespace

std::unique_ptr<Recording> SimulatedRecorder::Start(const RecordingFormat& format,
                                                    const std::filesystem::path& folder) {
  auto asked = std::make_shared<Asked>();
  asked->format = format;
  // The list keeps its own share, so the record survives the recording.
  asked_.push_back(asked);
  return std::make_unique<SimulatedRecording>(std::move(asked), folder);
}

}  // namespace orvella
