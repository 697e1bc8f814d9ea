/*
 * Makes a uniquely named folder on construction and removes it with its contents on destruction.
 */
#include "server/lib/temp_folder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace orvella::server {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "orvella-server-XXXXXX").string();
  // mkdtemp replaces the X's in place.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temp folder under " + pattern);
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // With an error code, remove_all does not throw on a file system error.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace orvella::server
