#pragma once
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/media/video_backend.h"

namespace orvella {

// Why a clip cannot be played, in the words the player shows.
class ClipReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the video stream of one file frame by frame into RGBA pictures at
// the clip's own size. Used by one thread at a time. The constructor throws
// ClipReadError when the file is missing, unreadable or holds no video it
// can decode; later a packet that does not decode is skipped and a read
// error ends the clip.
class ClipDecoder {
 public:
  explicit ClipDecoder(const std::string& path);
  ClipDecoder(const ClipDecoder&) = delete;
  ClipDecoder& operator=(const ClipDecoder&) = delete;
  ~ClipDecoder();

  const ClipInfo& info() const { return info_; }
  // Decodes the next frame and says from when it shows (seconds into the
  // clip), or none at the end of the clip.
  std::optional<double> DecodeNext();
  // The frame DecodeNext decoded last, converted to RGBA; none when its
  // pixel format cannot be converted.
  std::shared_ptr<const Picture> LastPicture();
  // Goes back to the key frame at or before `seconds`; DecodeNext goes on
  // from there.
  void Seek(double seconds);

 private:
  struct State;
  std::unique_ptr<State> state_;
  ClipInfo info_;
};

}  // namespace orvella
