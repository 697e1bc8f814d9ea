/*
 * Reads a clip's length and frame rate from the text sidecar beside it, each field keeping its
 * default when the sidecar gives no usable value.
 */
#include "platform/media/clip_file.h"

#include <filesystem>
#include <sstream>

#include "platform/engine/private_storage.h"

namespace orvella {

std::string ClipPath(const std::string& address) {
  constexpr std::string_view kFileScheme = "file://";
  if (address.starts_with(kFileScheme)) return address.substr(kFileScheme.size());
  return address;
}

std::optional<ClipInfo> ReadClipInfo(const std::string& path) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  ClipInfo info;
  std::string text;
  if (!PrivateStorage::ReadFile(path + ".len", text)) return info;
  std::istringstream in(text);
  double length = 0;
  if (!(in >> length) || length <= 0) return info;
  info.length = length;
  double frameRate = 0;
  // A sidecar of "12" gives 12 seconds at the default 30 frames per second.
  if (in >> frameRate && frameRate > 0) info.frameRate = frameRate;
  return info;
}

}  // namespace orvella
