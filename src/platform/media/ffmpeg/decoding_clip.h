#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/media/ffmpeg/worker_list.h"
#include "platform/media/video_backend.h"

namespace orvella {

// One clip opened and decoded on its own thread. The thread opens the file,
// then keeps a few frames decoded ahead of the last play position the player
// asked about, skipping (unconverted) the frames that end before it; a
// position behind the frame on show, or far past what is decoded, makes it
// seek there first. The main thread only takes what is ready. Dropping the
// clip stops the thread (after the frame it is on).
class DecodingClip final : public VideoClip {
 public:
  static constexpr std::size_t kFramesAhead = 8;
  // A position this far past the last decoded frame is reached by seeking
  // rather than by decoding every frame on the way.
  static constexpr double kSeekBeyond = 1.0;

  DecodingClip(std::string path, std::shared_ptr<WorkerList<DecodingClip>> openClips);
  ~DecodingClip() override;

  std::optional<ClipOpening> TakeOpening() override;
  std::optional<VideoFrame> FrameAt(double seconds) override;

  // Waits until the thread has nothing left to do (the clip is open or has
  // failed, and the frames ahead are decoded) or the deadline passes.
  // Returns whether it has nothing left to do.
  bool WaitUntilIdle(std::chrono::steady_clock::time_point deadline);

 private:
  void Run();
  bool HasWork() const;  // under mutex_
  void SeekTo(double seconds);  // under mutex_

  const std::string path_;
  const std::shared_ptr<WorkerList<DecodingClip>> openClips_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  // Shared with the thread, under mutex_:
  std::optional<ClipOpening> opening_;
  std::deque<VideoFrame> ahead_;     // decoded, not shown yet, in time order
  std::optional<double> seekTo_;     // asked for, not begun by the thread
  double wanted_ = 0;                // the last position asked: frames that end before it are skipped
  std::uint64_t seeks_ = 0;          // frames decoded before the latest seek are dropped
  bool ended_ = false;               // the thread decoded the clip's last frame
  bool working_ = true;              // the thread is busy, not waiting for work
  bool stop_ = false;
  // The main thread's, under mutex_ too since FrameAt reads the shared state:
  std::optional<VideoFrame> shown_;
  double position_ = 0;      // the frame on show, or where a seek goes
  double decodedUpTo_ = 0;   // the newest frame decoded, or where a seek goes

  std::thread thread_;  // last: starts once the rest is set
};

}  // namespace orvella
