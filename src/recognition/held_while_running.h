#pragma once

namespace orvella {

// Holds a flag at a value while a task runs and puts it back however the
// task ends, early included, as when its scene ends or a press stops every
// task of the presenter: a "task under way" flag left set would make the
// presenter wait for a task that no longer runs, and a count-down flag left
// clear would keep every later target from its count-down.
class HeldWhileRunning {
 public:
  HeldWhileRunning(bool& flag, bool value) : flag_(&flag), value_(value) { flag = value; }
  ~HeldWhileRunning() { Release(); }
  HeldWhileRunning(const HeldWhileRunning&) = delete;
  HeldWhileRunning& operator=(const HeldWhileRunning&) = delete;
  void Release() {
    if (flag_) *flag_ = !value_;
    flag_ = nullptr;
  }
  // Someone else puts the flag back from here on.
  void HandOver() { flag_ = nullptr; }

 private:
  bool* flag_;
  bool value_;
};

}  // namespace orvella
