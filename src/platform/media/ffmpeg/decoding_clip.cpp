#include "platform/media/ffmpeg/decoding_clip.h"

#include <algorithm>

#include "platform/media/ffmpeg/clip_decoder.h"

namespace orvella {

namespace {

// Stamps read back from a file are rounded to its time base.
constexpr double kTimeSlack = 1e-6;

}  // namespace

DecodingClip::DecodingClip(std::string path, std::shared_ptr<WorkerList<DecodingClip>> openClips)
    : path_(std::move(path)), openClips_(std::move(openClips)), thread_([this] { Run(); }) {
  openClips_->Add(this);
}

DecodingClip::~DecodingClip() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
  openClips_->Remove(this);
}

std::optional<ClipOpening> DecodingClip::TakeOpening() {
  std::lock_guard lock(mutex_);
  return opening_;
}

bool DecodingClip::HasWork() const {
  if (stop_ || !opening_) return true;
  return opening_->info && (seekTo_ || (!ended_ && ahead_.size() < kFramesAhead));
}

void DecodingClip::SeekTo(double seconds) {
  seekTo_ = seconds;
  ++seeks_;
  ahead_.clear();
  shown_.reset();  // the surface keeps it until the frame sought is decoded
  ended_ = false;
  position_ = decodedUpTo_ = seconds;
}

std::optional<VideoFrame> DecodingClip::FrameAt(double seconds) {
  std::optional<VideoFrame> shown;
  {
    std::lock_guard lock(mutex_);
    if (!opening_ || !opening_->info) return std::nullopt;
    wanted_ = seconds;
    if (seconds + kTimeSlack < position_) {
      SeekTo(seconds);
    } else {
      while (!ahead_.empty() && ahead_.front().time <= seconds + kTimeSlack) {
        shown_ = std::move(ahead_.front());
        ahead_.pop_front();
        position_ = shown_->time;
      }
      if (ahead_.empty() && !ended_ && !seekTo_ && seconds > decodedUpTo_ + kSeekBeyond) SeekTo(seconds);
    }
    shown = shown_;
  }
  changed_.notify_all();  // room ahead, or somewhere else to go
  return shown;
}

bool DecodingClip::WaitUntilIdle(std::chrono::steady_clock::time_point deadline) {
  std::unique_lock lock(mutex_);
  return changed_.wait_until(lock, deadline, [this] { return !working_ && !HasWork(); });
}

void DecodingClip::Run() {
  std::unique_ptr<ClipDecoder> decoder;
  ClipOpening opening;
  try {
    decoder = std::make_unique<ClipDecoder>(path_);
    opening.info = decoder->info();
  } catch (const ClipReadError& e) {
    opening.error = e.what();
  }
  std::unique_lock lock(mutex_);
  opening_ = opening;
  if (!decoder) {
    working_ = false;
    changed_.notify_all();
    return;
  }
  const double frameLength = 1 / opening.info->frameRate;
  for (;;) {
    working_ = false;
    changed_.notify_all();
    changed_.wait(lock, [this] { return HasWork(); });
    working_ = true;
    if (stop_) return;
    if (seekTo_) {
      const double to = *seekTo_;
      seekTo_.reset();
      lock.unlock();
      decoder->Seek(to);
      lock.lock();
      continue;
    }
    const std::uint64_t seeks = seeks_;
    const double wanted = wanted_;
    lock.unlock();
    const std::optional<double> time = decoder->DecodeNext();
    std::shared_ptr<const Picture> picture;
    // A frame that ends where the position is still converts: it may be the last.
    if (time && *time + frameLength + kTimeSlack >= wanted) picture = decoder->LastPicture();
    lock.lock();
    if (seeks != seeks_) continue;  // decoded for a position the player has left
    if (!time) {
      ended_ = true;
      continue;
    }
    decodedUpTo_ = std::max(decodedUpTo_, *time);
    if (picture) ahead_.push_back(VideoFrame{*time, std::move(picture)});
  }
}

}  // namespace orvella
