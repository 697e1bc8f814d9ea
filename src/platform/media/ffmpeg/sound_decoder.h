#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvella {

// Reads the sound track of one file, converted with libswresample to the
// sound feed's format (SoundFeed::kRate, interleaved stereo floats), on a
// demuxer of its own so it runs ahead or behind the picture as it needs.
// Times are seconds into the clip, counted from the start of its picture as
// ClipDecoder counts them. Used by one thread at a time. The constructor
// throws ClipReadError when the file holds no sound it can decode; later a
// packet that does not decode is skipped and a read error ends the sound.
class SoundDecoder {
 public:
  struct Samples {
    double time = 0;  // of the first
    std::vector<float> values;
  };

  explicit SoundDecoder(const std::string& path);
  SoundDecoder(const SoundDecoder&) = delete;
  SoundDecoder& operator=(const SoundDecoder&) = delete;
  ~SoundDecoder();

  // The samples of the next decoded packet, or none at the end of the track.
  std::optional<Samples> DecodeNext();
  // Goes back to the packet at or before `seconds`; DecodeNext goes on from
  // there.
  void Seek(double seconds);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace orvella
