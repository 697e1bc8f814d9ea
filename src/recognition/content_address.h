#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/normalised_address.h"
#include "platform/net/trimmed_address.h"

namespace orvella {

// The media folder under the app's private storage that presenters use
// unless the scene sets another one.
inline constexpr const char* kDefaultPathForMedia = "/Quiv1/Orvella";

// The address's last segment with its leading "/": "/poster.zip" for
// ".../poster/poster.zip". None when the address has no "/" or when the
// segment names no file of its own ("/", "/." or "/..").
std::optional<std::string> FileSegment(std::string_view address);

// The one rule for a media folder, whoever holds it (a scene, the settings
// document, the downloads, the cache reset): appended to the storage path it
// must name a folder strictly inside it, as downloads are written there and
// the whole folder is later deleted. So: "/" followed by a relative path
// ("//etc" fails) that names at least one folder and has no "." or ".."
// segment. "", "/", "/." and "/a/./b" fail; "/a//b" and "/a/" pass.
bool IsMediaFolderInsideStorage(std::string_view pathForMedia);

// The media folder as a path: storage + pathForMedia; none when the rule
// above refuses it.
std::optional<std::filesystem::path> MediaFolder(const std::filesystem::path& storage, std::string_view pathForMedia);

// Where the file named by `address` lives in the media folder; none when
// the folder or the file segment is refused as above.
std::optional<std::filesystem::path> MediaFilePath(const std::filesystem::path& storage, std::string_view pathForMedia,
                                                   std::string_view address);

// Presence is decided by name only: a regular file stands at the path.
bool IsContentPresent(const std::filesystem::path& file);

}  // namespace orvella
