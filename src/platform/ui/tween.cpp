/*
 * Drives a progress number between 0 and 1 and hands the curved result to Show, which the concrete
 * tween implements. Play and Restart join the world's TweenRunner and set the heading. Advance
 * turns the clock's difference into seconds, spends any delay first and passes the rest to Move,
 * which applies the repeat mode, shows the point and reports the end.
 */
#include "platform/ui/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/ui/compact_text.h"
#include "platform/ui/tween_runner.h"

namespace orvella {
namespace {

// Frame times are sums of frame lengths; this absorbs their rounding so that
// a tween ends in the frame whose time reaches its end.
constexpr double kSlack = 1e-9;

// Maps 0 to 0 and 1 to 1 for each curve; halfway, EaseIn gives about 0.29, EaseOut about 0.71 and
// EaseInOut 0.5.
double Curved(TweenCurve curve, double p) {
  constexpr double kHalfPi = 1.57079632679489661923;
  switch (curve) {
    case TweenCurve::Linear: return p;
    case TweenCurve::EaseIn: return 1 - std::cos(p * kHalfPi);
    case TweenCurve::EaseOut: return std::sin(p * kHalfPi);
    case TweenCurve::EaseInOut: return 0.5 * (1 - std::cos(p * 2 * kHalfPi));
  }
  return p;
}

}  // namespace

const char* TweenKindName(TweenKind kind) {
  switch (kind) {
    case TweenKind::Position: return "position";
    case TweenKind::Rotation: return "rotation";
    case TweenKind::Scale: return "scale";
    case TweenKind::Color: return "color";
    case TweenKind::Alpha: return "alpha";
  }
  return "?";
}

Tween::~Tween() {
  if (runner_) runner_->Remove(*this);
}

double Tween::Clock() const {
  const FrameTime& t = world().time();
  return unscaledTime_ ? t.unscaledTime : t.time;
}

void Tween::SetUnscaledTime(bool unscaled) {
  if (unscaledTime_ == unscaled) return;
  unscaledTime_ = unscaled;
  // The two clocks can be far apart; without a new stamp their gap would count as elapsed time.
  if (runner_) lastClock_ = Clock();
}

void Tween::Register() {
  if (runner_) return;
  runner_ = &TweenRunner::Of(world());
  runner_->Add(*this);
}

void Tween::Play(TweenDirection direction) {
  Register();
  const bool wasPlaying = playing_;
  const bool turned = direction != direction_;
  direction_ = direction;
  playing_ = true;
  if (delayArmed_) {
    delayLeft_ = delay_;
    delayArmed_ = false;
  }
  // On a first Play the stamp is still 0, and the world's whole running time would count as
  // movement.
  if (!wasPlaying) lastClock_ = Clock();
  const std::string line = JournalLine();
  if (!wasPlaying || turned || rewound_) world().journal().Record(channel::kTween, line);
  lastJournaled_ = line;
  rewound_ = false;
}

void Tween::Rewind() {
  progress_ = direction_ == TweenDirection::Forwards ? 0 : 1;
  // A playing tween starts its delay again now; a stopped one leaves it armed for the next Play.
  if (playing_)
    delayLeft_ = delay_;
  else
    delayArmed_ = true;
  rewound_ = true;
  ShowProgress();
}

void Tween::Restart(TweenDirection direction) {
  Register();
  const bool wasPlaying = playing_;
  direction_ = direction;
  progress_ = direction == TweenDirection::Forwards ? 0 : 1;
  delayLeft_ = delay_;
  delayArmed_ = false;
  lastClock_ = Clock();
  playing_ = true;
  ShowProgress();
  const std::string line = JournalLine();
  if (!wasPlaying || line != lastJournaled_) world().journal().Record(channel::kTween, line);
  lastJournaled_ = line;
  rewound_ = false;
}

std::string Tween::JournalLine() const {
  return sceneObject().Path() + " " + TweenKindName(kind_) + " " + ValueText(direction_ == TweenDirection::Forwards) +
         " " + CompactNumber(duration_) + " " + CompactNumber(delay_);
}

void Tween::Advance() {
  const double now = Clock();
  double seconds = now - lastClock_;
  // Stamped before the checks below, so time spent stopped or disabled is dropped, not caught up
  // later.
  lastClock_ = now;
  if (!playing_ || !activeAndEnabled()) return;
  if (delayLeft_ > 0) {
    delayLeft_ -= seconds;
    if (delayLeft_ > kSlack) return;
    // The part of the frame beyond the delay still moves the tween: 0.05 s left in a 0.2 s frame
    // leaves 0.15 s.
    seconds = std::max(0.0, -delayLeft_);
    delayLeft_ = 0;
  }
  Move(seconds);
}

void Tween::Move(double seconds) {
  const double sign = direction_ == TweenDirection::Forwards ? 1 : -1;
  const double end = sign > 0 ? 1 : 0;
  // Jumps to the end without dividing by zero; a Loop or PingPong tween then stays there, still
  // playing.
  if (duration_ <= 0) {
    progress_ = end;
  } else {
    double p = progress_ + sign * seconds / duration_;
    switch (repeat_) {
      case TweenRepeat::Once:
        if (sign * (p - end) >= -kSlack) p = end;
        break;
      case TweenRepeat::Loop:
        // Wraps 1.25 to 0.25 and -0.25 to 0.75, while exactly 1 stays, so the end value can be
        // shown.
        if (p > 1 + kSlack || p < -kSlack) p -= std::floor(p);
        break;
      case TweenRepeat::PingPong:
        if (p > 1 + kSlack || p < -kSlack) {
          // A full cycle is 2 long: forwards, 1.25 folds to 0.75 and turns backwards; backwards,
          // -0.25 becomes 1.75, folds to 0.25 and turns forwards.
          double u = std::fmod(p, 2.0);
          if (u < 0) u += 2;
          // In the first half of a cycle the heading is the one played; in the second it is turned round.
          const bool firstHalf = u <= 1;
          p = firstHalf ? u : 2 - u;
          if (!firstHalf) direction_ = sign > 0 ? TweenDirection::Backwards : TweenDirection::Forwards;
        }
        break;
    }
    // Snapping near-ends gives ShowProgress exact 0 and 1 to test for.
    if (std::abs(p - 1) <= kSlack) p = 1;
    if (std::abs(p) <= kSlack) p = 0;
    progress_ = p;
  }
  ShowProgress();
  if (repeat_ == TweenRepeat::Once && progress_ == end) {
    // Cleared before notifying, so a listener can play the tween again.
    playing_ = false;
    finished_.Notify(*this);
  }
}

void Tween::ShowProgress() {
  // The ends bypass the curve, keeping its rounding out of the from and to values.
  Show(progress_ == 0 || progress_ == 1 ? static_cast<float>(progress_)
                                        : static_cast<float>(Curved(curve_, progress_)));
}

}  // namespace orvella
