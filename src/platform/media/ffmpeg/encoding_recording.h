#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/media/ffmpeg/worker_list.h"
#include "platform/media/recorder_backend.h"

namespace orvella {

// One recording into `file`, encoded by its own thread: the thread opens
// the file, encodes what the main thread queues in order, and after Finish
// completes the file. Main-thread calls only copy and queue.
class EncodingRecording final : public Recording {
 public:
  EncodingRecording(std::filesystem::path file, const RecordingFormat& format, int encoderThreads,
                    std::size_t mostQueuedFrames, std::shared_ptr<WorkerList<EncodingRecording>> live);
  // A recording that could not start: its outcome after Finish is `error`.
  explicit EncodingRecording(std::string error);
  ~EncodingRecording() override;

  void AddFrame(const Picture& picture, double seconds) override;
  void AddSound(std::span<const float> samples, double seconds) override;
  void Finish() override;
  std::optional<RecordingOutcome> TakeOutcome() override;

  // Waits until the thread has encoded everything queued (and, once
  // finishing, completed the file) or the deadline passes. Returns whether
  // it has nothing left to do.
  bool WaitUntilIdle(std::chrono::steady_clock::time_point deadline);

 private:
  struct Input {
    std::shared_ptr<const Picture> picture;  // a frame, or else
    std::vector<float> sound;
    double seconds = 0;
  };

  void Run(const RecordingFormat& format, int encoderThreads);
  void Queue(Input input);  // under mutex_

  const std::filesystem::path file_;
  const std::size_t mostQueuedFrames_ = 0;
  const std::string startError_;  // why it could not start; then there is no thread
  const std::shared_ptr<WorkerList<EncodingRecording>> live_;

  std::mutex mutex_;
  std::condition_variable changed_;
  // Shared with the thread, under mutex_:
  std::deque<Input> queue_;
  std::size_t queuedFrames_ = 0;
  bool finishing_ = false;  // Finish was called
  bool abandon_ = false;    // dropped before Finish
  bool working_ = true;     // the thread is busy, not waiting for input
  std::optional<RecordingOutcome> outcome_;
  bool outcomeTaken_ = false;  // the main thread's

  std::thread thread_;  // last: starts once the rest is set
};

}  // namespace orvella
