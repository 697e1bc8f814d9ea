#pragma once
#include <string>

#include "platform/media/video_backend.h"

namespace orvella {

// A full-screen movie that holds the screen for the clip's length, or one
// that cannot play (its error set) and ends at the first question: for a
// backend that knows the length when it starts the movie and has no player
// of its own to watch.
class TimedMovie final : public FullScreenMovie {
 public:
  explicit TimedMovie(double length) : length_(length) {}
  explicit TimedMovie(std::string error) : error_(std::move(error)) {}

  std::string error() const override { return error_; }
  // The small margin ends a movie in the frame its length is reached despite
  // rounding in the summed frame times.
  bool Ended(double secondsOnScreen) override { return secondsOnScreen >= length_ - 1e-9; }

 private:
  double length_ = 0;
  std::string error_;
};

}  // namespace orvella
