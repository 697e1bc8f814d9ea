#pragma once
#include <filesystem>
#include <stdexcept>

namespace orvella {

// Why an extraction stopped. The downloads catch it, log its message and
// count the download as failed.
class ZipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Flat extraction of a zip archive into an existing folder.
class Zipper {
 public:
  // Writes every entry, in archive order, to folder + "/" + its name,
  // replacing a file (or symlink) of that name. Never creates folders and
  // never writes outside `folder`. Throws ZipError when the archive cannot
  // be read or an entry is refused: a name that is absolute, has a ".."
  // segment, a backslash or a drive letter, lies in a missing sub-folder or
  // reaches through a symlinked one, or a symlink entry. Entries written
  // before the failure stay; the failing entry leaves nothing behind.
  static void UnZip(const std::filesystem::path& archivePath, const std::filesystem::path& folder);
};

}  // namespace orvella
