#pragma once
#include <filesystem>
#include <string>

#include "platform/ui/picture.h"

namespace orvella {

// A picture as PNG bytes (RGBA, 8 bits a channel).
std::string EncodePng(const Picture& picture);
// Writes the picture as a PNG file; throws RenderError naming the file when
// it cannot.
void WritePng(const Picture& picture, const std::filesystem::path& file);

}  // namespace orvella
