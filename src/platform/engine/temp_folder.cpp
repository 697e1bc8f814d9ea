/*
 * Ties a uniquely named folder on disk to an object's lifetime.
 */
#include "platform/engine/temp_folder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace orvella {

TempFolder::TempFolder() {
  const std::filesystem::path parent = std::filesystem::temp_directory_path();
  std::string pattern = (parent / "orvella-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in pattern, so pattern is the real path only after
  // this succeeds.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder under " + parent.string());
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace orvella
