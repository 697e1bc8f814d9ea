/*
 * Turns encoded picture bytes into RGBA pixels, or reads just their size, through stb_image. Both
 * paths refuse empty input first and report other failures as PictureDecodeError.
 */
#include "platform/ui/picture.h"

#include <stb_image.h>

#include <memory>

namespace orvella {

namespace {

// Call this straight after the failed stb call, as the reason is the library's latest one and
// another failure would replace it.
[[noreturn]] void Undecodable(std::span<const std::uint8_t> bytes) {
  const char* reason = stbi_failure_reason();
  throw PictureDecodeError(std::string("cannot decode picture of ") + std::to_string(bytes.size()) +
                           " bytes: " + (reason ? reason : "unknown format"));
}

}  // namespace

Picture DecodePicture(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) throw PictureDecodeError("cannot decode picture: no bytes");
  int width = 0, height = 0, channels = 0;
  // Asking for 4 channels makes stb expand grey or RGB sources to RGBA. The deleter frees its
  // buffer even if the copy below throws.
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4),
      stbi_image_free);
  if (!pixels) Undecodable(bytes);
  Picture picture;
  picture.width = width;
  picture.height = height;
  // Four bytes a pixel: 2 by 3 pixels take 24. The cast comes first so the product is computed in
  // size_t, not int.
  picture.rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * height * 4);
  return picture;
}

PictureSize DecodedSize(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) throw PictureDecodeError("cannot decode picture: no bytes");
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels)) Undecodable(bytes);
  return {width, height};
}

Picture DecodePicture(const std::string& bytes) {
  return DecodePicture(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace orvella
