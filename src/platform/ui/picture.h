#pragma once
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "platform/engine/picture.h"

namespace orvella {

class PictureDecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Decodes PNG, JPEG and the other common formats into 32-bit RGBA at the
// picture's own size. Throws PictureDecodeError when the bytes are not a
// picture it can read.
Picture DecodePicture(std::span<const std::uint8_t> bytes);
Picture DecodePicture(const std::string& bytes);

// The size a picture's bytes give in their header, read without decoding
// them: what decoding would take can be weighed first. Throws
// PictureDecodeError when they are not a picture DecodePicture reads.
struct PictureSize {
  int width = 0;
  int height = 0;
};
PictureSize DecodedSize(std::span<const std::uint8_t> bytes);

}  // namespace orvella
