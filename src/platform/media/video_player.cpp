/*
 * Plays a clip into a Surface, with the position driven by the game clock. Prepare opens the clip
 * through the VideoBackend, Update polls for the result, and FinishPreparing applies a seek or
 * Play that was waiting. From then on Update moves time_, tells the clip where its sound should be
 * and fetches the picture for that position. Whenever clip_ is set, source_ is the open clip it
 * describes.
 */
#include "platform/media/video_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/media/clip_path.h"
#include "platform/media/surface.h"

namespace orvella {

namespace {

// Seconds as the journal writes them: up to milliseconds, no trailing zeros.
std::string SecondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", seconds);
  std::string s = text;
  // "2.500" becomes "2.5"; "3.000" becomes "3." and then loses its point. The point also stops the
  // erasing, so "10.000" keeps its zero.
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

const char* AspectModeName(AspectMode mode) {
  switch (mode) {
    case AspectMode::Stretch: return "stretch";
    case AspectMode::FitVertically: return "fit-vertically";
    case AspectMode::FitHorizontally: return "fit-horizontally";
  }
  return "?";
}

void VideoPlayer::Note(const std::string& what) const {
  world().journal().Record(channel::kVideo, sceneObject().Path() + " " + what);
}

std::int64_t VideoPlayer::frameNow() const { return world().time().frameCount; }

void VideoPlayer::SetUrl(std::string url) {
  if (url == url_) return;
  // Comes before the resets, while source_ is still the old clip, so that clip's sound is told to
  // halt.
  Stop();
  url_ = std::move(url);
  clip_.reset();
  source_.reset();
  pendingSeek_.reset();
  if (target_) target_->SetFrame(nullptr);
}

void VideoPlayer::Prepare() {
  if (isPrepared() || isPreparing()) return;
  source_ = world().Require<VideoBackend>().Open(ClipPath(url_));
  prepareAskedInFrame_ = frameNow();
  Note("prepare " + url_);
}

void VideoPlayer::FinishPreparing(const ClipOpening& opening) {
  clip_ = opening.info;
  if (!clip_) {
    source_.reset();
    // Cleared before the listeners are told, so neither the waiting Play nor the seek carries over
    // to another try.
    playRequested_ = false;
    pendingSeek_.reset();
    Note("error " + opening.error);
    errors_.Notify(*this, opening.error);
    return;
  }
  // Applied before the notification, so listeners find the position already moved.
  if (pendingSeek_) {
    ApplySeek(*pendingSeek_);
    pendingSeek_.reset();
  }
  prepared_.Notify(*this);
  // Read after the notification, so a Pause or Stop made by then cancels the waiting start.
  if (playRequested_ && !playing_) StartPlayback();
  playRequested_ = false;
}

void VideoPlayer::Play() {
  if (playing_ || playRequested_) return;
  Note("play");
  if (!isPrepared()) {
    playRequested_ = true;
    Prepare();
    return;
  }
  StartPlayback();
}

// Needs clip_ to be set, which is why Play defers to Prepare until then.
void VideoPlayer::StartPlayback() {
  if (time_ >= clip_->length) time_ = 0;  // a clip at its end plays again
  playing_ = true;
  playStartedInFrame_ = frameNow();
  FollowSound();
}

void VideoPlayer::Pause() {
  if (!playing_ && !playRequested_) return;
  playing_ = playRequested_ = false;
  FollowSound();
  Note("pause");
}

void VideoPlayer::Stop() {
  // A paused clip away from 0 is still rewound.
  if (!playing_ && !playRequested_ && time_ == 0) return;
  playing_ = playRequested_ = false;
  time_ = 0;
  FollowSound();
  Note("stop");
}

void VideoPlayer::SetTime(double seconds) {
  PendingSeek seek{false, seconds};
  if (isPrepared())
    ApplySeek(seek);
  else
    pendingSeek_ = seek;
}

void VideoPlayer::SetFrame(std::int64_t frame) {
  // Kept as a frame number until the clip is open, since only its frame rate gives seconds. A
  // later seek replaces a waiting one.
  PendingSeek seek{true, static_cast<double>(frame)};
  if (isPrepared())
    ApplySeek(seek);
  else
    pendingSeek_ = seek;
}

void VideoPlayer::ApplySeek(const PendingSeek& seek) {
  // Frame 45 at 30 frames per second is 1.5 s.
  const double seconds = seek.byFrame ? seek.value / clip_->frameRate : seek.value;
  time_ = std::clamp(seconds, 0.0, clip_->length);
  FollowSound();
  Note("seek " + SecondsText(time_));
}

std::int64_t VideoPlayer::frameCount() const {
  return clip_ ? static_cast<std::int64_t>(std::llround(clip_->length * clip_->frameRate)) : 0;
}

std::int64_t VideoPlayer::frame() const {
  if (!clip_) return 0;
  // The small margin keeps a seek to frame N on frame N despite rounding.
  const auto f = static_cast<std::int64_t>(std::floor(time_ * clip_->frameRate + 1e-6));
  // At the end of a 10 s clip at 30 frames per second f is 300, one past the last frame, so 299 is
  // returned.
  return std::min(f, std::max<std::int64_t>(frameCount() - 1, 0));
}

void VideoPlayer::SetTargetSurface(Surface* surface) {
  if (surface == target_) return;
  Detach();
  if (surface) {
    // A surface shows one picture: the player that drew there before lets go.
    if (surface->source_) surface->source_->SetTargetSurface(nullptr);
    // Must follow the other player's release, whose Detach clears this pointer.
    surface->source_ = this;
  }
  target_ = surface;
  Note("renderer " + (surface ? surface->sceneObject().Path() : std::string("none")));
}

void VideoPlayer::Detach() {
  if (target_) {
    target_->source_ = nullptr;
    target_->SetFrame(nullptr);
  }
  target_ = nullptr;
}

void VideoPlayer::SetAspectMode(AspectMode mode) {
  if (mode == aspectMode_) return;
  aspectMode_ = mode;
  Note(std::string("aspect ") + AspectModeName(mode));
}

void VideoPlayer::OnEnabled() {
  if (playWhenShown_) Play();
}

void VideoPlayer::Update() {
  if (isPreparing() && prepareAskedInFrame_ < frameNow()) {
    if (auto opening = source_->TakeOpening()) FinishPreparing(*opening);
  }
  // The frame that started playback adds no time; the position first moves in the next one.
  if (playing_ && playStartedInFrame_ < frameNow()) Advance(world().time().frameDelta);
  FollowSound();
  ShowFrame();
}

// Asks again, so a seek made since Update still shows in this frame.
void VideoPlayer::LateUpdate() { ShowFrame(); }

void VideoPlayer::ShowFrame() {
  if (!clip_ || !target_) return;
  // With no frame to show, the surface keeps its last picture.
  if (auto shown = source_->FrameAt(time_); shown && shown->picture != target_->frame())
    target_->SetFrame(std::move(shown->picture));
}

// The sound follows the position, which moves with the game clock: the
// picture's clock and, in scripts and tests, a virtual one that a sound
// device's clock could not drive.
void VideoPlayer::FollowSound() {
  if (clip_) source_->FollowSound(time_, playing_);
}

void VideoPlayer::Advance(double seconds) {
  time_ += seconds;
  if (time_ < clip_->length) return;
  if (looping_) {
    // In a 10 s clip 10.25 becomes 0.25, so the overshoot is not lost.
    time_ = std::fmod(time_, clip_->length);
    return;
  }
  // Left at the length, which makes StartPlayback begin again from 0.
  time_ = clip_->length;
  playing_ = false;
  Note("end");
}

// A player that is switched off or hidden does not go on playing.
void VideoPlayer::OnDisabled() { Pause(); }

// Pairs with Surface's destructor: whichever goes first clears the other's pointer.
VideoPlayer::~VideoPlayer() { Detach(); }

}  // namespace orvella
