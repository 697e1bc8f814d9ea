#pragma once
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/listener_list.h"

namespace orvella {

class TweenRunner;

enum class TweenKind { Position, Rotation, Scale, Color, Alpha };
// Once stops at the end and reports finished; Loop jumps back to the start;
// PingPong turns round at each end. Only Once ever finishes.
enum class TweenRepeat { Once, Loop, PingPong };
enum class TweenDirection { Forwards, Backwards };
// How progress maps to the value: evenly, or along a quarter sine wave that
// starts slowly (EaseIn), ends slowly (EaseOut) or both.
enum class TweenCurve { Linear, EaseIn, EaseOut, EaseInOut };

const char* TweenKindName(TweenKind kind);

// An animation of one value of its object from `from` to `to`. Progress runs
// from 0 (the from value) to 1 (the to value); playing forwards raises it,
// backwards lowers it. It moves on the world's game time (scaled), or on real
// time when asked, and only while the tween is enabled and its object active.
//
// The delay is waited before the first movement after the tween is made or
// rewound; playing on from where a tween stopped has no delay.
//
// Every start of playing is journaled on channel "tween" as
// "PATH KIND TO DURATION DELAY", TO being the value it heads for. A restart
// that changes nothing on a tween that is still playing (code that restarts
// the same move every frame) is not journaled again.
class Tween : public Component {
 public:
  ~Tween() override;

  TweenKind kind() const { return kind_; }

  double duration() const { return duration_; }
  void SetDuration(double seconds) { duration_ = seconds; }
  double delay() const { return delay_; }
  void SetDelay(double seconds) { delay_ = seconds; }
  TweenRepeat repeat() const { return repeat_; }
  void SetRepeat(TweenRepeat repeat) { repeat_ = repeat; }
  TweenCurve curve() const { return curve_; }
  void SetCurve(TweenCurve curve) { curve_ = curve; }
  // Real seconds, so that the tween runs on while the game time is slowed or stopped.
  bool unscaledTime() const { return unscaledTime_; }
  void SetUnscaledTime(bool unscaled);

  // Plays from the current progress in that direction.
  void Play(TweenDirection direction = TweenDirection::Forwards);
  // Back to the start of the current direction (progress 0 forwards, 1
  // backwards), showing that value at once; the delay is waited again. A
  // playing tween keeps playing from there.
  void Rewind();
  // Rewind and play: what the move-to helpers do every time they are called.
  // The delay starts over too, so a move restarted every frame holds still
  // until the restarts stop.
  void Restart(TweenDirection direction = TweenDirection::Forwards);
  void Stop() { playing_ = false; }

  bool playing() const { return playing_; }
  TweenDirection direction() const { return direction_; }
  double progress() const { return progress_; }

  // Called with the tween when a Once tween reaches its end.
  ListenerList<Tween&>& finishedListeners() { return finished_; }

  // Takes the object's current value as the from value.
  virtual void TakeCurrentAsFrom() = 0;

 protected:
  explicit Tween(TweenKind kind) : kind_(kind) {}
  // Shows the value at this point between from (0) and to (1), curve applied.
  virtual void Show(float point) = 0;
  // The value the tween heads for, as written in the journal.
  virtual std::string ValueText(bool toValue) const = 0;

 private:
  friend class TweenRunner;

  double Clock() const;
  void Register();
  std::string JournalLine() const;
  void Advance();
  void Move(double seconds);
  void ShowProgress();

  TweenKind kind_;
  double duration_ = 1;
  double delay_ = 0;
  TweenRepeat repeat_ = TweenRepeat::Once;
  TweenCurve curve_ = TweenCurve::Linear;
  bool unscaledTime_ = false;

  bool playing_ = false;
  TweenDirection direction_ = TweenDirection::Forwards;
  double progress_ = 0;
  double delayLeft_ = 0;
  bool delayArmed_ = true;
  double lastClock_ = 0;
  bool rewound_ = false;
  std::string lastJournaled_;
  TweenRunner* runner_ = nullptr;
  ListenerList<Tween&> finished_;
};

}  // namespace orvella
