#pragma once
#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace orvella {

class Log;

// A content address or media folder that would put a file outside the
// media folder, or that names no file.
class ContentPathError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where a downloaded archive is saved and what it is unpacked into.
struct ArchiveDestination {
  std::filesystem::path folder;   // storage + pathForMedia
  std::filesystem::path archive;  // folder + the address's last segment

  // Throws ContentPathError when the folder or the segment is refused.
  static ArchiveDestination For(const std::filesystem::path& storage, std::string_view pathForMedia,
                                std::string_view address);
};

// Creates the folder when missing and writes the archive under a temporary
// name renamed when complete, so a cut write never leaves a file under the
// archive's name. Throws on failure.
void SaveArchive(const ArchiveDestination& destination, std::string_view bytes);

// Extracts the archive into the folder, then deletes the archives there
// (DeleteArchives). Throws ZipError or a filesystem error on failure.
void UnpackArchive(const ArchiveDestination& destination, Log& log);

// Deletes every file or link whose name ends in ".zip" directly in
// `folder`; logs "ZIPs CANCELLATO", or "ZIPs INESISTENTI" when there is no
// such folder. Throws std::filesystem::filesystem_error when one cannot be
// deleted.
void DeleteArchives(const std::filesystem::path& folder, Log& log);

// The same without a log line, for a download that must stay silent; false
// when there is no such folder.
bool RemoveArchives(const std::filesystem::path& folder);

}  // namespace orvella
