/*
 * Starts MP4 recordings: it makes the folder, claims an unused name by creating the file empty,
 * and hands that path to an EncodingRecording together with the shared list of live workers. When
 * the folder or the file cannot be made, Start still returns a recording, built from the error
 * text alone, so callers get errors through the same type. WaitUntilSettled asks that shared list.
 */
#include "platform/media/ffmpeg/ffmpeg_recorder.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <system_error>

#include "platform/media/ffmpeg/av_error.h"
#include "platform/media/ffmpeg/encoding_recording.h"

namespace orvella {

namespace {

// Claims "VID_YYYYMMDD_HHMMSS.mp4" by the local time now, or with "-N" when
// that is taken (two recordings within a second), by making it empty. None
// with `error` set when no file can be made there.
std::optional<std::filesystem::path> ClaimFileIn(const std::filesystem::path& folder, std::string& error) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char stem[32];
  std::strftime(stem, sizeof stem, "VID_%Y%m%d_%H%M%S", &local);
  for (int n = 1;; ++n) {
    const std::string name = std::string(stem) + (n > 1 ? "-" + std::to_string(n) : "") + ".mp4";
    const std::filesystem::path file = folder / name;
    // Mode "x" fails when the file exists, so the check and the claim are one step and two
    // recordings cannot take the same name.
    if (std::FILE* claimed = std::fopen(file.c_str(), "wx")) {
      std::fclose(claimed);
      return file;
    }
    // Only a taken name is worth another number; a failure such as a missing permission would come
    // back for each name and loop without end.
    if (errno != EEXIST) {
      error = "cannot write " + file.string() + ": " + std::strerror(errno);
      return std::nullopt;
    }
  }
}

}  // namespace

FfmpegRecorder::FfmpegRecorder(int encoderThreads)
    : encoderThreads_(encoderThreads), live_(std::make_shared<WorkerList<EncodingRecording>>()) {
  QuietFfmpegLog();
}

std::unique_ptr<Recording> FfmpegRecorder::Start(const RecordingFormat& format, const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return std::make_unique<EncodingRecording>("cannot make " + folder.string() + ": " + ec.message());
  std::string error;
  auto file = ClaimFileIn(folder, error);
  if (!file) return std::make_unique<EncodingRecording>(error);
  return std::make_unique<EncodingRecording>(*file, format, encoderThreads_, kMostQueuedFrames, live_);
}

bool FfmpegRecorder::WaitUntilSettled(double maxSeconds) { return live_->WaitUntilIdle(maxSeconds); }

}  // namespace orvella
