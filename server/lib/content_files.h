#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orvella::server {

// The regular file that a decoded request path names inside root, or
// nullopt when there is none or the path would leave root (".." or "."
// segments, a NUL byte, or a symlink that points outside). root must be
// canonical.
std::optional<std::filesystem::path> ResolveContentPath(const std::filesystem::path& root,
                                                         std::string_view requestPath);

// The Content-Type for a file, by its extension (any case).
std::string ContentTypeFor(const std::filesystem::path& file);

// Whether the file is a text whose "${BASE_URL}" marks are filled in on the way out.
bool TakesBaseUrl(const std::filesystem::path& file);

// text with every "${BASE_URL}" replaced by baseUrl.
std::string SubstituteBaseUrl(std::string text, std::string_view baseUrl);

}  // namespace orvella::server
