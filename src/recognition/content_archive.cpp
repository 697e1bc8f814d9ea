/*
 * Carries a downloaded archive from bytes to unpacked files in the media folder. The destination
 * is worked out first, SaveArchive writes to it, and UnpackArchive then reads the same file and
 * clears the zips away. Failures leave as exceptions.
 */
#include "recognition/content_archive.h"

#include <optional>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/private_storage.h"
#include "recognition/content_address.h"
#include "recognition/zipper.h"

namespace orvella {
namespace {

bool EndsWithZip(const std::string& name) {
  constexpr std::string_view kZip = ".zip";
  // The size test keeps the subtraction from wrapping on names shorter than four characters. The
  // match is case-sensitive, so "a.ZIP" stays.
  return name.size() >= kZip.size() && name.compare(name.size() - kZip.size(), kZip.size(), kZip) == 0;
}

}  // namespace

ArchiveDestination ArchiveDestination::For(const std::filesystem::path& storage, std::string_view pathForMedia,
                                           std::string_view address) {
  const std::optional<std::filesystem::path> folder = MediaFolder(storage, pathForMedia);
  if (!folder) throw ContentPathError("media folder not inside the storage folder: \"" + std::string(pathForMedia) + "\"");
  // The folder has already passed here, so an empty result can only come from the address and the
  // message can blame it.
  const std::optional<std::filesystem::path> archive = MediaFilePath(storage, pathForMedia, address);
  if (!archive) throw ContentPathError("content address names no file: \"" + std::string(address) + "\"");
  return {*folder, *archive};
}

void SaveArchive(const ArchiveDestination& destination, std::string_view bytes) {
  std::filesystem::create_directories(destination.folder);
  PrivateStorage::WriteFileAtomically(destination.archive, bytes);
}

void UnpackArchive(const ArchiveDestination& destination, Log& log) {
  // Deletion follows only a completed extraction; if UnZip throws, the archive stays on disk.
  Zipper::UnZip(destination.archive, destination.folder);
  DeleteArchives(destination.folder, log);
}

void DeleteArchives(const std::filesystem::path& folder, Log& log) {
  log.Write(RemoveArchives(folder) ? "ZIPs CANCELLATO" : "ZIPs INESISTENTI");
}

bool RemoveArchives(const std::filesystem::path& folder) {
  if (!std::filesystem::is_directory(folder)) return false;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // The entry's own status is read without following links, so a link named "x.zip" is removed
    // whatever it points to, and its target stays. A directory of that name is left alone.
    const auto status = entry.symlink_status();
    const bool fileOrLink = std::filesystem::is_regular_file(status) || std::filesystem::is_symlink(status);
    if (fileOrLink && EndsWithZip(entry.path().filename().string())) std::filesystem::remove(entry.path());
  }
  return true;
}

}  // namespace orvella
