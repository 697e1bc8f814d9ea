/*
 * Turns a request path into a file below the content root and decides how that file goes out.
 * ResolveContentPath first rebuilds the path from plain segments, then checks where it really
 * leads on disk; the other functions look only at the extension or the text. They share no
 * changing state, so several threads may call them at once.
 */
#include "server/lib/content_files.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <unordered_map>

namespace orvella::server {
namespace {

std::string LowerExtension(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

// Compares whole path components, not characters: with root /srv/app, /srv/app/a.xml is inside
// while /srv/app2/a.xml is not, as "app2" differs from "app".
bool IsInside(const std::filesystem::path& root, const std::filesystem::path& candidate) {
  return std::mismatch(root.begin(), root.end(), candidate.begin(), candidate.end()).first == root.end();
}

}  // namespace

std::optional<std::filesystem::path> ResolveContentPath(const std::filesystem::path& root,
                                                         std::string_view requestPath) {
  if (requestPath.find('\0') != std::string_view::npos) return std::nullopt;

  // Rebuild the path from its segments so that no segment can be absolute
  // or climb; empty segments ("//") are skipped.
  std::filesystem::path relative;
  // For "/a//b.txt" start runs 0, 1, 3, 4 and then 10, past the size of 9, so only "a" and "b.txt"
  // are joined. An empty path or "/" yields nothing and is refused.
  std::size_t start = 0;
  while (start <= requestPath.size()) {
    std::size_t end = requestPath.find('/', start);
    if (end == std::string_view::npos) end = requestPath.size();
    const std::string_view segment = requestPath.substr(start, end - start);
    if (segment == "." || segment == "..") return std::nullopt;
    if (!segment.empty()) relative /= std::string(segment);
    start = end + 1;
  }
  if (relative.empty()) return std::nullopt;

  // Symlinks inside the folder may still point out of it: judge the target.
  std::error_code ec;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(root / relative, ec);
  if (ec || !IsInside(root, resolved)) return std::nullopt;
  // weakly_canonical accepts a path whose tail does not exist, so a missing file is turned down
  // only here, as a folder is.
  if (!std::filesystem::is_regular_file(resolved, ec)) return std::nullopt;
  return resolved;
}

std::string ContentTypeFor(const std::filesystem::path& file) {
  static const std::unordered_map<std::string, std::string> types = {
      {".xml", "application/xml; charset=utf-8"},
      {".html", "text/html; charset=utf-8"},
      {".htm", "text/html; charset=utf-8"},
      {".json", "application/json; charset=utf-8"},
      {".txt", "text/plain; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".gif", "image/gif"},
      {".webp", "image/webp"},
      {".svg", "image/svg+xml"},
      {".mp4", "video/mp4"},
      {".mp3", "audio/mpeg"},
      {".wav", "audio/wav"},
      {".ogg", "audio/ogg"},
      {".pdf", "application/pdf"},
      {".zip", "application/zip"},
  };
  const auto found = types.find(LowerExtension(file));
  return found != types.end() ? found->second : "application/octet-stream";
}

bool TakesBaseUrl(const std::filesystem::path& file) {
  const std::string ext = LowerExtension(file);
  return ext == ".xml" || ext == ".html" || ext == ".json";
}

std::string SubstituteBaseUrl(std::string text, std::string_view baseUrl) {
  static constexpr std::string_view mark = "${BASE_URL}";
  // The search resumes after the inserted text, so a baseUrl holding the mark itself cannot loop
  // for ever: a mark at 5 and a 22-character URL continue at 27.
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + baseUrl.size()))
    text.replace(at, mark.size(), baseUrl);
  return text;
}

}  // namespace orvella::server
