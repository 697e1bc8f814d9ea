#pragma once
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/media/ffmpeg/worker_list.h"
#include "platform/render/camera_feed.h"

namespace orvella {

class DecodingClip;

// A video file as the phone's camera: the picture is the clip's frame at the
// seconds since the feed was made, by `now`, looping at the clip's end. The
// clip is decoded on a thread of its own, a few frames ahead of the last
// position asked about; Image (main thread) never waits for it and, while
// the frame due is not decoded yet, keeps giving the one before (none at
// first). The constructor reads the file's header at once and throws
// ClipReadError (clip_decoder.h) when it holds no video it can play. Like a
// real camera it draws no target pictures: the film already shows them.
class VideoCameraFeed final : public CameraFeed {
 public:
  using Seconds = std::function<double()>;

  // `now` defaults to the wall clock.
  explicit VideoCameraFeed(const std::filesystem::path& file, Seconds now = {});
  ~VideoCameraFeed() override;

  std::shared_ptr<const Picture> Image() override;
  std::shared_ptr<const Picture> TargetPicture(const std::string&) override { return nullptr; }

  // For a run on a virtual clock: waits, up to `maxSeconds` of wall-clock
  // time, until the frame due now is decoded, so that the next Image gives
  // it. Returns whether it came in time.
  bool WaitForFrameDue(double maxSeconds);

 private:
  double Position() const;

  Seconds now_;
  double start_ = 0;
  double length_ = 0;
  std::shared_ptr<WorkerList<DecodingClip>> decoding_;
  std::unique_ptr<DecodingClip> clip_;
  std::shared_ptr<const Picture> latest_;
};

// Whether `file` is a video rather than a still picture: by its extension
// (.mp4, .m4v, .mov, .mkv, .webm, .avi) or, failing that, by the first bytes
// of an MP4, Matroska or AVI file.
bool IsVideoFile(const std::filesystem::path& file);

}  // namespace orvella
