#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/media/recorder_backend.h"

namespace orvella {

// The recorder of tests and orvella-sim: encodes nothing. A finished
// recording is a small text file "recording-N.mp4" (N counting from 1 within
// the folder, past the files already there) that says what was asked of it;
// its outcome is there at the first question after Finish. A folder that
// cannot be made or a file that cannot be written is the outcome's error.
// Everything happens on the calling thread. It keeps what every recording
// was asked, for tests.
class SimulatedRecorder final : public RecorderBackend {
 public:
  struct Asked {
    RecordingFormat format;
    std::vector<double> frameTimes;          // stamps of the frames added, in order
    std::vector<int> frameWidths, frameHeights;
    std::size_t soundSamples = 0;            // samples added, all channels
    bool finished = false;
    std::filesystem::path file;              // once written
  };

  std::unique_ptr<Recording> Start(const RecordingFormat& format, const std::filesystem::path& folder) override;

  // Every recording started so far, in order; entries outlive their recordings.
  const std::vector<std::shared_ptr<Asked>>& asked() const { return asked_; }

 private:
  std::vector<std::shared_ptr<Asked>> asked_;
};

}  // namespace orvella
