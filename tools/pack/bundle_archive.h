#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace orvella {

struct BundleArchiveEntry {
  std::string name;
  std::string bytes;
};

// Writes `entries`, in their order, as a new zip archive at `file` whose
// bytes depend on the entries alone: each is deflated, dated 1980-01-01
// 00:00 and marked a plain file readable by all, whatever the clock, time
// zone or umask of the machine. So building the same sources twice gives
// the same file, and a published bundle can be compared with its sources.
// Throws std::runtime_error; a half-written file may then be left.
void WriteBundleArchive(const std::filesystem::path& file, const std::vector<BundleArchiveEntry>& entries);

}  // namespace orvella
