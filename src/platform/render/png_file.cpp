/*
 * Encodes pictures to PNG in memory with stb_image_write and writes the finished bytes to disk.
 */
#include "platform/render/png_file.h"

#include <stb_image_write.h>

#include <fstream>

#include "platform/render/render_error.h"

namespace orvella {

std::string EncodePng(const Picture& picture) {
  std::string out;
  // The encoder gets only a pointer and the dimensions, so the buffer must hold exactly 4 bytes a
  // pixel.
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgba.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4)
    throw RenderError("cannot encode a picture of " + std::to_string(picture.width) + " x " +
                      std::to_string(picture.height) + " from " + std::to_string(picture.rgba.size()) + " bytes");
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  // Rows are packed without padding, hence a stride of width * 4.
  if (!stbi_write_png_to_func(append, &out, picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4))
    throw RenderError("cannot encode a PNG picture");
  return out;
}

void WritePng(const Picture& picture, const std::filesystem::path& file) {
  // Encoding comes before opening, so a picture that cannot be encoded leaves an existing file
  // untouched.
  const std::string bytes = EncodePng(picture);
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open also leaves the stream in a failed state, so this test catches it too.
  if (!out) throw RenderError("cannot write " + file.string());
}

}  // namespace orvella
