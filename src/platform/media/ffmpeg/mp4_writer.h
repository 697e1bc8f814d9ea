#pragma once
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

#include "platform/media/recorder_backend.h"
#include "platform/ui/picture.h"

namespace orvella {

// Why an MP4 file cannot be made, e.g. "cannot write FILE: WHY".
class Mp4WriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes one MP4 file: H.264 video (libx264) at the format's size, frame
// rate, bit rate and key-frame interval, and AAC sound when the format has a
// sample rate. The picture size is rounded down to even numbers, as H.264's
// 4:2:0 colour needs. Used by one thread at a time; the work is done in the
// calls (encoding on `threads` threads of the encoder's own). Every call
// throws Mp4WriteError when the file or an encoder fails.
class Mp4Writer {
 public:
  Mp4Writer(const std::filesystem::path& file, const RecordingFormat& format, int threads);
  Mp4Writer(const Mp4Writer&) = delete;
  Mp4Writer& operator=(const Mp4Writer&) = delete;
  // A file that was not finished is closed as it is: not playable.
  ~Mp4Writer();

  // `picture` (any size; scaled) shows from `seconds` until the next one.
  // Time is cut into frame slots: a picture for a slot that already has one
  // is dropped, and slots skipped since the last picture repeat it.
  void AddFrame(const Picture& picture, double seconds);
  // Interleaved samples in -1..1 heard from `seconds`: a gap since the last
  // ones is filled with silence, an overlap is cut off the new ones.
  // Ignored without a sound track.
  void AddSound(std::span<const float> samples, double seconds);
  // Ends the sound where the picture ends (silence where none was added),
  // flushes the encoders and writes the file's index. A file without a
  // picture is an error: no player could show it.
  void Finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace orvella
