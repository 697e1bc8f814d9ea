#pragma once
#include <memory>
#include <string>

#include "platform/engine/task.h"
#include "platform/media/movie_style.h"
#include "platform/media/video_backend.h"

namespace orvella {

class World;

// The phone's own full-screen movie player, on the world's VideoBackend.
// While it plays it has the screen: the app loses focus and is paused until
// the backend says the movie is over (asked at the start of each frame with
// the real time it has had the screen) or the user closes it. Journal channel
// "video": "fullscreen play URL bg=COLOUR controls=MODE scaling=MODE", then
// "fullscreen error WHY" when the backend cannot play it, and "fullscreen
// end". One per app, from Of(world); throws std::logic_error when the world
// has no VideoBackend.
class FullScreenMoviePlayer {
 public:
  static FullScreenMoviePlayer& Of(World& world);

  // Ignored while a movie plays: on a phone the app cannot ask meanwhile.
  void Play(const std::string& url, Color background, MovieControls controls, MovieScaling scaling);
  bool playing() const { return movie_ != nullptr; }
  // The user leaves the movie.
  void Close();
  // For tasks: co_await player.Finished();
  WaitUntilTrue Finished() const {
    return WaitUntilTrue{[this] { return !playing(); }};
  }

 private:
  friend class World;  // makes the one instance of an app
  FullScreenMoviePlayer() = default;

  void EndWhenDue();
  void End();

  World* world_ = nullptr;
  VideoBackend* backend_ = nullptr;  // the world's, looked up once in Of
  std::unique_ptr<FullScreenMovie> movie_;
  double startedAt_ = 0;  // real seconds
};

}  // namespace orvella
