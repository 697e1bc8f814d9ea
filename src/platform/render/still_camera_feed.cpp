#include "platform/render/still_camera_feed.h"

#include <fstream>
#include <sstream>

#include "platform/render/render_error.h"

namespace orvella {

std::shared_ptr<const Picture> ReadPictureFile(const std::filesystem::path& file) {
  // A device or a pipe would be read for ever.
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) throw RenderError("not a picture file: " + file.string());
  std::ifstream in(file, std::ios::binary);
  if (!in) throw RenderError("cannot read picture " + file.string());
  std::ostringstream bytes;
  bytes << in.rdbuf();
  try {
    return std::make_shared<const Picture>(DecodePicture(bytes.str()));
  } catch (const PictureDecodeError& e) {
    throw RenderError(file.string() + ": " + e.what());
  }
}

void StillCameraFeed::SetTargetFolder(std::filesystem::path folder) {
  targetFolder_ = std::move(folder);
  targets_.clear();
}

std::shared_ptr<const Picture> StillCameraFeed::TargetPicture(const std::string& target) {
  if (targetFolder_.empty() || target.empty()) return nullptr;
  auto [slot, fresh] = targets_.try_emplace(target);
  if (!fresh) return slot->second;
  // A target name is the recognition engine's text: keep it one plain folder name.
  if (target.find_first_of("/\\") != std::string::npos || target == "." || target == "..") return nullptr;
  const auto file = targetFolder_ / target / (target + ".png");
  std::error_code error;
  if (std::filesystem::is_regular_file(file, error)) {
    try {
      slot->second = ReadPictureFile(file);
    } catch (const RenderError&) {
      // An unreadable picture draws as no picture, like a missing one.
    }
  }
  return slot->second;
}

}  // namespace orvella
