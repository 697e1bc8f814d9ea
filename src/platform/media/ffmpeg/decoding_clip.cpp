#include "platform/media/ffmpeg/decoding_clip.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/media/ffmpeg/clip_decoder.h"
#include "platform/media/ffmpeg/sound_decoder.h"
#include "platform/media/sound_feed.h"

namespace orvella {

namespace {

// Stamps read back from a file are rounded to its time base.
constexpr double kTimeSlack = 1e-6;
// Sound stamps are packets' and the resampler rounds: a gap or overlap this
// small between packets is heard as it comes.
constexpr double kSoundSlack = 0.005;

std::size_t SoundFloats(double seconds) {
  return static_cast<std::size_t>(std::llround(seconds * SoundFeed::kRate)) * SoundFeed::kChannels;
}

}  // namespace

DecodingClip::DecodingClip(std::string path, std::shared_ptr<WorkerList<DecodingClip>> openClips,
                           AudioBackend* soundOutput)
    : path_(std::move(path)),
      openClips_(std::move(openClips)),
      soundOutput_(soundOutput),
      sound_(soundOutput ? std::make_shared<SoundFeed>() : nullptr),
      thread_([this] { Run(); }) {
  openClips_->Add(this);
}

DecodingClip::~DecodingClip() {
  voice_.reset();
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
  return opening_->info && (seekTo_ || (!ended_ && ahead_.size() < kFramesAhead) || SoundHasWork());
}

bool DecodingClip::SoundHasWork() const {
  return hasSound_ && (soundSeekTo_ || (!soundEnded_ && sound_->queuedUpTo() < soundWanted_));
}

void DecodingClip::SeekTo(double seconds) {
  seekTo_ = seconds;
  ++seeks_;
  ahead_.clear();
  shown_.reset();  // the surface keeps it until the frame sought is decoded
  ended_ = false;
  position_ = decodedUpTo_ = seconds;
}

void DecodingClip::RestartSound(double seconds) {
  soundSeekTo_ = seconds;
  ++soundSeeks_;
  soundEnded_ = false;
  sound_->Restart(seconds);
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

void DecodingClip::FollowSound(double seconds, bool playing) {
  {
    std::unique_lock lock(mutex_);
    if (!hasSound_) return;
    if (!voice_) {
      lock.unlock();
      voice_ = soundOutput_->Stream(sound_);
      lock.lock();
      if (!voice_) {
        hasSound_ = false;  // an output that streams nothing: no use decoding for it
        return;
      }
    }
    soundWanted_ = seconds + kSoundAhead;
    // Past the end of a track shorter than the picture, silence is right.
    const bool pastItsEnd = soundEnded_ && seconds >= sound_->queuedUpTo();
    if (std::abs(sound_->heardUpTo() - seconds) > kSoundDrift && !pastItsEnd) RestartSound(seconds);
    sound_->SetPlaying(playing);
  }
  changed_.notify_all();
}

bool DecodingClip::WaitUntilIdle(std::chrono::steady_clock::time_point deadline) {
  std::unique_lock lock(mutex_);
  return changed_.wait_until(lock, deadline, [this] { return !working_ && !HasWork(); });
}

void DecodingClip::Run() {
  std::unique_ptr<ClipDecoder> decoder;
  std::unique_ptr<SoundDecoder> sound;
  ClipOpening opening;
  try {
    decoder = std::make_unique<ClipDecoder>(path_);
    opening.info = decoder->info();
  } catch (const ClipReadError& e) {
    opening.error = e.what();
  }
  if (decoder && sound_) {
    try {
      sound = std::make_unique<SoundDecoder>(path_);
    } catch (const ClipReadError&) {
      // No sound to play: the picture plays as it is.
    }
  }
  std::unique_lock lock(mutex_);
  opening_ = opening;
  hasSound_ = sound != nullptr;
  if (!decoder) {
    working_ = false;
    changed_.notify_all();
    return;
  }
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
    if (hasSound_ && soundSeekTo_) {
      const double to = *soundSeekTo_;
      soundSeekTo_.reset();
      lock.unlock();
      sound->Seek(to);
      lock.lock();
      continue;
    }
    if (!ended_ && ahead_.size() < kFramesAhead) DecodePicture(*decoder, lock);
    if (SoundHasWork() && !soundSeekTo_) DecodeSound(*sound, lock);
  }
}

void DecodingClip::DecodePicture(ClipDecoder& decoder, std::unique_lock<std::mutex>& lock) {
  const double frameLength = 1 / opening_->info->frameRate;
  const std::uint64_t seeks = seeks_;
  const double wanted = wanted_;
  lock.unlock();
  const std::optional<double> time = decoder.DecodeNext();
  std::shared_ptr<const Picture> picture;
  // A frame that ends where the position is still converts: it may be the last.
  if (time && *time + frameLength + kTimeSlack >= wanted) picture = decoder.LastPicture();
  lock.lock();
  if (seeks != seeks_) return;  // decoded for a position the player has left
  if (!time) {
    ended_ = true;
    return;
  }
  decodedUpTo_ = std::max(decodedUpTo_, *time);
  if (picture) ahead_.push_back(VideoFrame{*time, std::move(picture)});
}

void DecodingClip::DecodeSound(SoundDecoder& decoder, std::unique_lock<std::mutex>& lock) {
  const std::uint64_t seeks = soundSeeks_;
  lock.unlock();
  std::optional<SoundDecoder::Samples> samples = decoder.DecodeNext();
  lock.lock();
  if (seeks != soundSeeks_) return;  // decoded for a place the player has left
  if (!samples) {
    soundEnded_ = true;
    return;
  }
  // Samples from before the place the feed is at (the packet a restart
  // went back to) are cut; a track that starts late leaves silence before.
  std::span<const float> values = samples->values;
  const double gap = samples->time - sound_->queuedUpTo();
  if (gap > kSoundSlack) sound_->Append(std::vector<float>(SoundFloats(gap), 0.0f));
  if (gap < -kSoundSlack) values = values.subspan(std::min(values.size(), SoundFloats(-gap)));
  sound_->Append(values);
}

}  // namespace orvella
