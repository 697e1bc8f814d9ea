#pragma once
#include <stdexcept>
#include <string>

#include "platform/ui/picture.h"

namespace orvella {

enum class PictureFormat { Jpeg, Png };

class PictureEncodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The picture as the bytes of a JPEG (quality 90, no alpha) or PNG (RGBA)
// file. Throws PictureEncodeError for a picture whose size and pixels do not
// agree.
std::string EncodePicture(const Picture& picture, PictureFormat format);

}  // namespace orvella
