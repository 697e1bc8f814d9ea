#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/listener_list.h"
#include "platform/media/video_backend.h"

namespace orvella {

class Surface;

// How the picture is laid into its surface.
enum class AspectMode { Stretch, FitVertically, FitHorizontally };
const char* AspectModeName(AspectMode mode);

// Plays a clip into a surface, opened through the world's VideoBackend. A
// preparation ends no earlier than the frame after it was asked for, in the
// player's Update of the first frame the backend has the result: the prepared
// event when the clip opened, the error event with the backend's reason
// otherwise. The play position moves with scaled frame time; the clip's
// length and frame rate are known once it is prepared. A prepared player
// hands its surface the backend's picture for the position in its Update,
// and again in its LateUpdate for a frame decoded in between (a surface it
// lets go of, or whose clip changes, is left with none), and tells the
// backend where the clip's sound is to be: at the position, playing or held
// (it falls silent with the clip dropped). Effects go to the
// journal, channel "video", as "PATH WHAT" with PATH the player object's
// path. Preparing in a world without a VideoBackend throws std::logic_error.
class VideoPlayer : public Component {
 public:
  using PreparedListener = ListenerList<VideoPlayer&>::Listener;
  using ErrorListener = ListenerList<VideoPlayer&, const std::string&>::Listener;

  // The clip: "file://PATH" or a plain path. A new address drops the
  // preparation, stops playback and rewinds.
  const std::string& url() const { return url_; }
  void SetUrl(std::string url);

  bool looping() const { return looping_; }
  void SetLooping(bool looping) { looping_ = looping; }

  // Start playing (preparing first) whenever the component comes to life,
  // e.g. when its object is shown. Off unless the scene turns it on.
  bool playWhenShown() const { return playWhenShown_; }
  void SetPlayWhenShown(bool play) { playWhenShown_ = play; }

  void Prepare();
  bool isPrepared() const { return clip_.has_value(); }
  // Starts at once when prepared, otherwise prepares and starts right after
  // the prepared event.
  void Play();
  void Pause();
  // Back to the start; the clip stays prepared.
  void Stop();
  bool isPlaying() const { return playing_; }

  // Play position. Seeks on a player that is not prepared yet take effect
  // (and are journaled) when it is.
  double time() const { return time_; }
  void SetTime(double seconds);
  std::int64_t frame() const;
  void SetFrame(std::int64_t frame);

  // Of the prepared clip; 0 before.
  double frameRate() const { return clip_ ? clip_->frameRate : 0; }
  double length() const { return clip_ ? clip_->length : 0; }
  std::int64_t frameCount() const;

  // The surface it draws into, none by default.
  Surface* targetSurface() const { return target_; }
  void SetTargetSurface(Surface* surface);

  AspectMode aspectMode() const { return aspectMode_; }
  void SetAspectMode(AspectMode mode);

  ListenerId AddPreparedListener(PreparedListener listener) { return prepared_.Add(std::move(listener)); }
  void RemovePreparedListener(ListenerId id) { prepared_.Remove(id); }
  ListenerId AddErrorListener(ErrorListener listener) { return errors_.Add(std::move(listener)); }
  void RemoveErrorListener(ListenerId id) { errors_.Remove(id); }

  VideoPlayer() = default;
  ~VideoPlayer() override;  // lets go of its surface, whether or not it ever came to life

  void OnEnabled() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisabled() override;

 private:
  friend class Surface;

  struct PendingSeek {
    bool byFrame = false;
    double value = 0;  // seconds, or a frame number
  };

  bool isPreparing() const { return source_ && !clip_; }
  void FinishPreparing(const ClipOpening& opening);
  void StartPlayback();
  void Detach();  // from the target surface, quietly
  void Advance(double seconds);
  void ShowFrame();
  void FollowSound();
  void ApplySeek(const PendingSeek& seek);
  void Note(const std::string& what) const;
  std::int64_t frameNow() const;

  std::string url_;
  bool looping_ = false;
  bool playWhenShown_ = false;
  std::optional<ClipInfo> clip_;
  std::unique_ptr<VideoClip> source_;  // while preparing and once prepared
  std::int64_t prepareAskedInFrame_ = 0;
  bool playRequested_ = false;
  bool playing_ = false;
  std::int64_t playStartedInFrame_ = 0;
  double time_ = 0;
  std::optional<PendingSeek> pendingSeek_;
  Surface* target_ = nullptr;
  AspectMode aspectMode_ = AspectMode::Stretch;
  ListenerList<VideoPlayer&> prepared_;
  ListenerList<VideoPlayer&, const std::string&> errors_;
};

}  // namespace orvella
