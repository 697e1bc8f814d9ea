#pragma once
#include <filesystem>
#include <map>

#include "platform/render/camera_feed.h"

namespace orvella {

// The camera of tests and orvella-sim: it shows one still picture (none at
// first: a grey frame), and a recognised image NAME looks like the picture
// FOLDER/NAME/NAME.png of its target folder, read once when first asked for
// (no folder, or no such readable file: not drawn).
class StillCameraFeed final : public CameraFeed {
 public:
  void Show(std::shared_ptr<const Picture> picture) { image_ = std::move(picture); }
  void SetTargetFolder(std::filesystem::path folder);

  std::shared_ptr<const Picture> Image() override { return image_; }
  std::shared_ptr<const Picture> TargetPicture(const std::string& target) override;

 private:
  std::shared_ptr<const Picture> image_;
  std::filesystem::path targetFolder_;
  std::map<std::string, std::shared_ptr<const Picture>> targets_;  // misses kept as none
};

// Reads a picture file; throws RenderError naming the file when it cannot.
std::shared_ptr<const Picture> ReadPictureFile(const std::filesystem::path& file);

}  // namespace orvella
