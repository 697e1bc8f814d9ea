/*
 * Encodes one recording on its own thread. Main-thread calls copy pictures and samples into a
 * queue under the mutex, and Run takes them out in order and gives them to the writer with the
 * mutex released, so encoding does not hold up the caller. Finish lets the thread empty the queue
 * and complete the file, and TakeOutcome then reports the result once. One condition variable
 * serves both directions: input wakes the thread, and the thread going idle wakes WaitUntilIdle.
 */
#include "platform/media/ffmpeg/encoding_recording.h"

#include <algorithm>
#include <system_error>

#include "platform/media/ffmpeg/mp4_writer.h"

namespace orvella {

EncodingRecording::EncodingRecording(std::filesystem::path file, const RecordingFormat& format, int encoderThreads,
                                     std::size_t mostQueuedFrames, std::shared_ptr<WorkerList<EncodingRecording>> live)
    : file_(std::move(file)),
      mostQueuedFrames_(std::max<std::size_t>(mostQueuedFrames, 1)),
      live_(std::move(live)),
      thread_([this, format, encoderThreads] { Run(format, encoderThreads); }) {
  live_->Add(this);
}

// No thread runs here, so working_ starts false; otherwise WaitUntilIdle would wait out its whole
// deadline.
EncodingRecording::EncodingRecording(std::string error) : startError_(std::move(error)), working_(false) {}

EncodingRecording::~EncodingRecording() {
  {
    std::lock_guard lock(mutex_);
    // After Finish the destructor waits while the queue is encoded and the file completed. Before
    // it, queued input is dropped and the file removed.
    if (!finishing_) abandon_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
  if (live_) live_->Remove(this);
}

bool EncodingRecording::WaitUntilIdle(std::chrono::steady_clock::time_point deadline) {
  std::unique_lock lock(mutex_);
  return changed_.wait_until(lock, deadline,
                             [this] { return !working_ && queue_.empty() && (!finishing_ || outcome_); });
}

void EncodingRecording::Queue(Input input) {
  // Only pictures count against the limit; sound is queued regardless. With a limit of 2 and
  // frames for 0.0 and 0.1 queued, one for 0.2 replaces the one for 0.1 and the count stays 2. The
  // search finds a picture because the limit is at least 1.
  if (input.picture && queuedFrames_ >= mostQueuedFrames_) {
    // The encoder is behind: the newest queued frame gives way, and the one
    // before it shows on through its slot.
    auto newest = std::find_if(queue_.rbegin(), queue_.rend(), [](const Input& i) { return i.picture != nullptr; });
    *newest = std::move(input);
    return;
  }
  if (input.picture) ++queuedFrames_;
  queue_.push_back(std::move(input));
}

void EncodingRecording::AddFrame(const Picture& picture, double seconds) {
  // Copied before locking, so the encoder thread is not kept waiting while a whole picture is
  // duplicated.
  auto copy = std::make_shared<const Picture>(picture);
  {
    std::lock_guard lock(mutex_);
    if (finishing_ || !startError_.empty()) return;
    Queue(Input{std::move(copy), {}, seconds});
  }
  changed_.notify_all();
}

void EncodingRecording::AddSound(std::span<const float> samples, double seconds) {
  {
    std::lock_guard lock(mutex_);
    if (finishing_ || !startError_.empty()) return;
    Queue(Input{nullptr, std::vector<float>(samples.begin(), samples.end()), seconds});
  }
  changed_.notify_all();
}

void EncodingRecording::Finish() {
  {
    std::lock_guard lock(mutex_);
    if (finishing_) return;
    finishing_ = true;
    // With no thread to set the outcome, it is set here.
    if (!startError_.empty()) outcome_ = RecordingOutcome{{}, startError_};
  }
  changed_.notify_all();
}

std::optional<RecordingOutcome> EncodingRecording::TakeOutcome() {
  std::lock_guard lock(mutex_);
  if (outcomeTaken_ || !outcome_) return std::nullopt;
  // A flag marks the outcome as taken rather than clearing it, because WaitUntilIdle needs
  // outcome_ to stay set once finishing.
  outcomeTaken_ = true;
  return outcome_;
}

void EncodingRecording::Run(const RecordingFormat& format, int encoderThreads) {
  std::unique_ptr<Mp4Writer> writer;
  std::string error;
  // Any failure ends the encoding: the rest of the input is let go.
  auto attempt = [&](auto&& work) {
    // Once the writer is gone the loop still empties the queue, so the thread reaches the outcome,
    // which carries the error.
    if (!writer) return;
    try {
      work();
    } catch (const Mp4WriteError& e) {
      error = e.what();
      writer.reset();
    }
  };
  try {
    writer = std::make_unique<Mp4Writer>(file_, format, encoderThreads);
  } catch (const Mp4WriteError& e) {
    error = e.what();
  }
  std::unique_lock lock(mutex_);
  for (;;) {
    working_ = false;
    changed_.notify_all();
    changed_.wait(lock, [this] { return abandon_ || finishing_ || !queue_.empty(); });
    working_ = true;
    if (abandon_) break;
    // Neither abandoned nor holding input, the thread can only have woken for Finish. No input is
    // accepted after that, so the file can be completed.
    if (queue_.empty()) {
      lock.unlock();
      attempt([&] { writer->Finish(); });
      writer.reset();
      std::error_code ec;
      if (!error.empty()) std::filesystem::remove(file_, ec);
      lock.lock();
      // Published after the file work, so whoever sees a path here finds the writer already
      // finished with it.
      outcome_ = error.empty() ? RecordingOutcome{file_, ""} : RecordingOutcome{{}, error};
      working_ = false;
      changed_.notify_all();
      return;
    }
    Input input = std::move(queue_.front());
    queue_.pop_front();
    if (input.picture) --queuedFrames_;
    lock.unlock();
    attempt([&] {
      if (input.picture)
        writer->AddFrame(*input.picture, input.seconds);
      else
        writer->AddSound(input.sound, input.seconds);
    });
    lock.lock();
  }
  lock.unlock();
  writer.reset();
  std::error_code ec;
  std::filesystem::remove(file_, ec);
}

}  // namespace orvella
