#pragma once
#include <cstdint>
#include <filesystem>
#include <stdexcept>

namespace orvella {

// Why an extraction stopped. The downloads catch it, log its message and
// count the download as failed.
class ZipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How much one archive may unpack to. An archive over either limit is
// refused before anything is written.
struct ZipLimits {
  std::uint64_t maxTotalBytes = std::uint64_t{1} << 30;  // sum of the entries' declared sizes
  std::uint64_t maxEntries = 10'000;
};

// Flat extraction of a zip archive into an existing folder.
class Zipper {
 public:
  // Writes every entry, in archive order, to folder + "/" + its name,
  // replacing a file (or symlink) of that name. Never creates folders and
  // never writes outside `folder`. Throws ZipError when the archive cannot
  // be read, is over `limits`, or an entry is refused: a name that is
  // absolute, has a ".." segment, a backslash or a drive letter, lies in a
  // missing sub-folder or reaches through a symlinked one, a symlink entry,
  // or data longer or shorter than the size the entry declares (never more
  // than that is written). Entries written before the failure stay; the
  // failing entry leaves nothing behind.
  static void UnZip(const std::filesystem::path& archivePath, const std::filesystem::path& folder,
                    const ZipLimits& limits = {});
};

}  // namespace orvella
