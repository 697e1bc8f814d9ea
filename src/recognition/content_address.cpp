/*
 * Turns a media folder setting and a content address into paths under the storage folder. The
 * folder and the address's last segment are checked separately, and a path is built only when both
 * pass; a refusal comes back as an empty optional, not an exception.
 */
#include "recognition/content_address.h"

#include <algorithm>
#include <system_error>

namespace orvella {
namespace {

bool NamesItself(std::string_view segment) { return segment.empty() || segment == "." || segment == ".."; }

}  // namespace

std::optional<std::string> FileSegment(std::string_view address) {
  const std::size_t slash = address.rfind('/');
  // The npos test must come first: npos + 1 wraps to 0, so an address without a slash would
  // otherwise be judged as one whole segment.
  if (slash == std::string_view::npos || NamesItself(address.substr(slash + 1))) return std::nullopt;
  return std::string(address.substr(slash));
}

bool IsMediaFolderInsideStorage(std::string_view pathForMedia) {
  if (!pathForMedia.starts_with('/') || pathForMedia.starts_with("//")) return false;
  bool namesAFolder = false;
  for (std::size_t start = 1; start <= pathForMedia.size();) {
    // Without a further slash the segment runs to the end, and start becomes size + 1, which ends
    // the loop. "/a/" yields "a" and then an empty segment.
    const std::size_t slash = std::min(pathForMedia.find('/', start), pathForMedia.size());
    const std::string_view segment = pathForMedia.substr(start, slash - start);
    if (segment == "." || segment == "..") return false;
    namesAFolder |= !segment.empty();
    start = slash + 1;
  }
  return namesAFolder;
}

std::optional<std::filesystem::path> MediaFolder(const std::filesystem::path& storage, std::string_view pathForMedia) {
  if (!IsMediaFolderInsideStorage(pathForMedia)) return std::nullopt;
  // Joined as text because the path operator "/" would drop the storage part before an absolute
  // right-hand side.
  return std::filesystem::path(storage.string() + std::string(pathForMedia));
}

std::optional<std::filesystem::path> MediaFilePath(const std::filesystem::path& storage, std::string_view pathForMedia,
                                                   std::string_view address) {
  const std::optional<std::filesystem::path> folder = MediaFolder(storage, pathForMedia);
  const std::optional<std::string> segment = FileSegment(address);
  if (!folder || !segment) return std::nullopt;
  return std::filesystem::path(folder->string() + *segment);
}

bool IsContentPresent(const std::filesystem::path& file) {
  std::error_code error;
  // With the error code overload, a path that cannot be examined counts as absent instead of
  // throwing.
  return std::filesystem::is_regular_file(file, error);
}

}  // namespace orvella
