#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace orvella {

// An entry name split at "/": the folders it lies in, then the file name,
// which is empty for a folder entry.
struct ZipEntryPath {
  std::vector<std::string> folders;
  std::string file;
};

// The name checks every zip reader of the app makes, whichever system the
// archive was made on: an empty or absolute name, a backslash, a drive
// letter or a ".." segment is refused. Returns the split name, or sets
// `refusal` to why it was refused and returns nothing useful.
ZipEntryPath CheckZipEntryName(std::string_view name, std::string& refusal);

}  // namespace orvella
