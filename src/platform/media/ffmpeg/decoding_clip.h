#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/media/audio_backend.h"
#include "platform/media/ffmpeg/worker_list.h"
#include "platform/media/video_backend.h"

namespace orvella {

class ClipDecoder;
class SoundDecoder;
class SoundFeed;

// One clip opened and decoded on its own thread. The thread opens the file,
// then keeps a few frames decoded ahead of the last play position the player
// asked about, skipping (unconverted) the frames that end before it; a
// position behind the frame on show, or far past what is decoded, makes it
// seek there first. With a sound output, the same thread decodes the clip's
// sound track too, into a feed the output plays, up to a little past the
// last position the player told; a clip with no sound track plays silent.
// The main thread only takes what is ready. Dropping the clip silences it
// and stops the thread (after the frame it is on).
//
// The sound follows the player's position, not the other way round: the
// position is what the picture, the journal and the scripts go by, and in
// scripts and tests it moves on a virtual clock a sound device cannot keep.
// While the output plays in step with it nothing is done; when what it plays
// is more than kSoundDrift off the position (a seek, a loop, a stop, a game
// clock that ran apart from the device's), the feed starts again there.
class DecodingClip final : public VideoClip {
 public:
  static constexpr std::size_t kFramesAhead = 8;
  // A position this far past the last decoded frame is reached by seeking
  // rather than by decoding every frame on the way.
  static constexpr double kSeekBeyond = 1.0;
  // Sound is decoded this far past the position told, enough for the
  // output to go on through a slow frame or two.
  static constexpr double kSoundAhead = 0.5;
  // More than a sound device's buffer plus a game frame, so an output in
  // step is never restarted, and less than a person notices as sound off
  // the picture.
  static constexpr double kSoundDrift = 0.08;

  // `soundOutput`, when given, outlives the clip.
  DecodingClip(std::string path, std::shared_ptr<WorkerList<DecodingClip>> openClips, AudioBackend* soundOutput);
  ~DecodingClip() override;

  std::optional<ClipOpening> TakeOpening() override;
  std::optional<VideoFrame> FrameAt(double seconds) override;
  void FollowSound(double seconds, bool playing) override;

  // Waits until the thread has nothing left to do (the clip is open or has
  // failed, and the frames ahead are decoded) or the deadline passes.
  // Returns whether it has nothing left to do.
  bool WaitUntilIdle(std::chrono::steady_clock::time_point deadline);

 private:
  void Run();
  // On the thread, called and returning under `lock`.
  void DecodePicture(ClipDecoder& decoder, std::unique_lock<std::mutex>& lock);
  void DecodeSound(SoundDecoder& decoder, std::unique_lock<std::mutex>& lock);
  // Under mutex_:
  bool HasWork() const;
  bool SoundHasWork() const;
  void SeekTo(double seconds);
  void RestartSound(double seconds);

  const std::string path_;
  const std::shared_ptr<WorkerList<DecodingClip>> openClips_;
  AudioBackend* const soundOutput_;         // none: the clip plays silent
  const std::shared_ptr<SoundFeed> sound_;  // with a sound output

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  // Shared with the thread, under mutex_:
  std::optional<ClipOpening> opening_;
  std::deque<VideoFrame> ahead_;     // decoded, not shown yet, in time order
  std::optional<double> seekTo_;     // asked for, not begun by the thread
  double wanted_ = 0;                // the last position asked: frames that end before it are skipped
  std::uint64_t seeks_ = 0;          // frames decoded before the latest seek are dropped
  bool ended_ = false;               // the thread decoded the clip's last frame
  bool hasSound_ = false;            // the clip has a sound track the output plays
  std::optional<double> soundSeekTo_;
  std::uint64_t soundSeeks_ = 0;     // sound decoded before the latest restart is dropped
  double soundWanted_ = kSoundAhead; // sound is decoded up to here
  bool soundEnded_ = false;
  bool working_ = true;              // the thread is busy, not waiting for work
  bool stop_ = false;
  // The main thread's, under mutex_ too since FrameAt reads the shared state:
  std::optional<VideoFrame> shown_;
  double position_ = 0;      // the frame on show, or where a seek goes
  double decodedUpTo_ = 0;   // the newest frame decoded, or where a seek goes
  // The main thread's alone:
  std::unique_ptr<AudioVoice> voice_;  // made the first time the sound is followed

  std::thread thread_;  // last: starts once the rest is set
};

}  // namespace orvella
