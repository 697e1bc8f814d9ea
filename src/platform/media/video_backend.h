#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/media/movie_style.h"
#include "platform/ui/picture.h"

namespace orvella {

// What a clip is once it is open.
struct ClipInfo {
  double length = 0;     // seconds, above 0
  double frameRate = 0;  // frames per second, above 0
};

// How opening a clip ended: its info, or why it cannot be played.
struct ClipOpening {
  std::optional<ClipInfo> info;
  std::string error;  // set when info is not, e.g. "file not found: PATH"
};

// A decoded picture of a clip and the play position it shows from.
struct VideoFrame {
  double time = 0;  // seconds into the clip
  std::shared_ptr<const Picture> picture;
};

// One clip a video player has asked for. Dropping it abandons the opening:
// nothing of it reaches the player after that. A backend that decodes hands
// the picture for a play position to the player's surface from here; the
// position itself stays the player's, on the game clock.
class VideoClip {
 public:
  virtual ~VideoClip() = default;
  // None while the backend is still opening the clip, then its result. Asked
  // on the main thread, once a frame, by the player until it has one; a
  // backend that opens on a worker thread keeps the result until asked.
  virtual std::optional<ClipOpening> TakeOpening() = 0;
  // The frame to show at `seconds` into an opened clip: the latest decoded
  // one at or before it. None from a backend that does not decode, and until
  // a decoding one has a frame. Asked on the main thread while the player
  // draws into a surface, in its Update and again in its LateUpdate; never
  // waits for the decoder: a frame not decoded yet shows at a later question.
  virtual std::optional<VideoFrame> FrameAt(double seconds) = 0;
  // Where the clip's sound is to be: playing on from `seconds`, or held
  // there. Told on the main thread by a prepared player once a frame and at
  // once when it starts, pauses, stops or seeks. A backend that plays no
  // sound ignores it.
  virtual void FollowSound(double /*seconds*/, bool /*playing*/) {}
};

// A movie on the phone's own full-screen player. Dropping it takes the movie
// off the screen (the user left it).
class FullScreenMovie {
 public:
  virtual ~FullScreenMovie() = default;
  // Why the movie cannot play, known when PlayFullScreen returns; empty when
  // it plays. A movie that cannot play ends at the next question.
  virtual std::string error() const = 0;
  // Whether the movie is over, asked on the main thread once a frame with the
  // real seconds it has had the screen (a backend that watches its own player
  // may ignore them).
  virtual bool Ended(double secondsOnScreen) = 0;
};

// What the video player and the full-screen player need of the phone's media
// stack: opening clips by file path and the full-screen player. Called on the
// main thread only; no call blocks or throws, and nothing calls back: results
// wait until the component asks. Journals nothing (the components do). The
// world's service; sound has its own (audio_backend.h).
class VideoBackend {
 public:
  virtual ~VideoBackend() = default;

  // Starts opening the clip at `path` (the empty path included: it fails).
  virtual std::unique_ptr<VideoClip> Open(const std::string& path) = 0;
  // Starts the full-screen player on the clip at `path`.
  virtual std::unique_ptr<FullScreenMovie> PlayFullScreen(const std::string& path, const MovieStyle& style) = 0;
};

}  // namespace orvella
