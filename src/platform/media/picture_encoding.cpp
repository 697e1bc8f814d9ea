/*
 * Encodes RGBA pixels as JPEG or PNG bytes in memory with stb_image_write, which hands its output
 * to Append. Sizes that do not fit and encoder failures both end in PictureEncodeError.
 */
#include "platform/media/picture_encoding.h"

#include <stb_image_write.h>

#include <algorithm>

namespace orvella {

namespace {

constexpr int kJpegQuality = 90;

void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

std::string EncodePicture(const Picture& picture, PictureFormat format) {
  // Multiplied as size_t with negative sides taken as 0: 2x3 needs 24 bytes. The checks on the
  // sides are still needed, since 0x0 with no pixels would match.
  const std::size_t expected = static_cast<std::size_t>(std::max(picture.width, 0)) *
                               static_cast<std::size_t>(std::max(picture.height, 0)) * 4;
  if (picture.width <= 0 || picture.height <= 0 || picture.rgba.size() != expected)
    throw PictureEncodeError("cannot encode a picture of " + std::to_string(picture.width) + "x" +
                             std::to_string(picture.height) + " from " + std::to_string(picture.rgba.size()) +
                             " bytes");
  std::string out;
  // PNG also takes the row stride, width * 4, because the rows follow each other without padding.
  const int written =
      format == PictureFormat::Jpeg
          ? stbi_write_jpg_to_func(Append, &out, picture.width, picture.height, 4, picture.rgba.data(), kJpegQuality)
          : stbi_write_png_to_func(Append, &out, picture.width, picture.height, 4, picture.rgba.data(),
                                   picture.width * 4);
  if (!written) throw PictureEncodeError("cannot encode the picture");
  return out;
}

}  // namespace orvella
