#pragma once
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "shell/settings/setting.h"

namespace orvella {

// The app settings document: root "SettingsCollection", one list
// "Settings" of "Setting" entries. Names are case-sensitive and in no XML
// namespace; elements the reader does not know are ignored, and of a
// repeated element the first counts.
struct SettingContainer {
  // In document order; absent when the document has no "Settings" element.
  std::optional<std::vector<Setting>> Settings;

  // Writes the document as UTF-8 to `path`, creating or replacing the file.
  // Throws std::runtime_error when the file cannot be written.
  void Save(const std::filesystem::path& path) const;

  // Read a document from an existing file or from a text in memory. Throw
  // SettingsDocumentError for a missing or unreadable file and for a text
  // that is not a settings document; nothing partial is returned.
  static SettingContainer Load(const std::filesystem::path& path);
  static SettingContainer LoadFromText(std::string_view text);

  bool operator==(const SettingContainer&) const = default;
};

}  // namespace orvella
