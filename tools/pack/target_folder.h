#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvella {

// A target as its author lays it out in a content folder:
//   targets/NAME/image.png (or image.jpg)   the reference picture
//   targets/NAME/metadata.xml               the metadata text
//   targets/NAME/target.toml                id = "..." and width = metres
struct TargetSource {
  std::string name;
  std::filesystem::path folder;
  std::string imageFile;  // "image.png" or "image.jpg"
  std::string metadata;
  std::string uniqueId;
  double width = 0;
};

// A target folder that is not laid out as above; the message starts with
// the folder ("targets/NAME: ...").
class TargetFolderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Every folder under contentDir/targets/, in name order. Throws
// TargetFolderError for the first fault: no targets folder, a name that
// cannot be part of an address, a missing or doubled picture, metadata or
// settings, an id or width missing or wrong, or an id used twice.
std::vector<TargetSource> ReadTargetFolders(const std::filesystem::path& contentDir);

}  // namespace orvella
