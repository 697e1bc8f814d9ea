/*
 * Runs the whole-name checks first, then splits at each slash and tests the segments one by one.
 * The refusal text is written only when a name is refused, so it must come in empty for a caller
 * to tell the outcomes apart.
 */
#include "platform/bundle/zip_entry_name.h"

#include <cctype>

namespace orvella {
namespace {

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

}  // namespace

ZipEntryPath CheckZipEntryName(std::string_view name, std::string& refusal) {
  ZipEntryPath path;
  if (name.empty()) {
    refusal = "entry with an empty name";
    return path;
  }
  if (name.front() == '/') {
    refusal = "absolute entry name " + Quoted(name);
    return path;
  }
  if (name.find('\\') != std::string_view::npos) {
    refusal = "entry name with a backslash " + Quoted(name);
    return path;
  }
  if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':') {
    refusal = "entry name with a drive letter " + Quoted(name);
    return path;
  }
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = name.find('/', start);
    // At the last segment slash is npos, and substr cuts the oversized length to what is left.
    const std::string_view segment = name.substr(start, slash - start);
    if (segment == "..") {
      refusal = "entry name with a \"..\" segment " + Quoted(name);
      return {};
    }
    if (slash == std::string_view::npos) {
      path.file = segment;
      return path;
    }
    path.folders.emplace_back(segment);
    start = slash + 1;
  }
}

}  // namespace orvella
