#pragma once
#include <string>

#include "platform/engine/task.h"
#include "platform/media/clip_file.h"
#include "platform/ui/color.h"

namespace orvella {

class World;

enum class MovieControls { Full, Minimal, Hidden };
enum class MovieScaling { Fill, Fit, Crop };
const char* MovieControlsName(MovieControls controls);
const char* MovieScalingName(MovieScaling scaling);

// The phone's own full-screen movie player. While it plays it has the screen:
// the app loses focus and is paused until the clip ends (after its length in
// real time) or the user closes it. Journal channel "video":
// "fullscreen play URL bg=COLOUR controls=MODE scaling=MODE", then
// "fullscreen end". One per app, from Of(world).
class FullScreenMoviePlayer {
 public:
  static FullScreenMoviePlayer& Of(World& world);

  // Ignored while a movie plays: on a phone the app cannot ask meanwhile.
  void Play(const std::string& url, Color background, MovieControls controls, MovieScaling scaling);
  bool playing() const { return playing_; }
  // The user leaves the movie.
  void Close();
  // For tasks: co_await player.Finished();
  WaitUntilTrue Finished() const {
    return WaitUntilTrue{[this] { return !playing_; }};
  }

 private:
  friend class World;  // makes the one instance of an app
  FullScreenMoviePlayer() = default;

  void EndWhenDue();
  void End();

  World* world_ = nullptr;
  bool playing_ = false;
  double startedAt_ = 0;  // real seconds
  double length_ = 0;
};

}  // namespace orvella
