#pragma once
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvella {

// A decoded image: rows from the top, 4 bytes (red, green, blue, alpha) per pixel.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

class PictureDecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Decodes PNG, JPEG and the other common formats into 32-bit RGBA at the
// picture's own size. Throws PictureDecodeError when the bytes are not a
// picture it can read.
Picture DecodePicture(std::span<const std::uint8_t> bytes);
Picture DecodePicture(const std::string& bytes);

}  // namespace orvella
