#pragma once
#include <string>
#include <vector>

namespace orvella::testing {

// A settings document holding `entries` (the inner XML of each "Setting").
inline std::string SettingsDocumentText(const std::vector<std::string>& entries,
                                        const std::string& declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>") {
  std::string text = declaration + "\n<SettingsCollection>\n  <Settings>\n";
  for (const std::string& entry : entries) text += "    <Setting name=\"entry\">" + entry + "</Setting>\n";
  return text + "  </Settings>\n</SettingsCollection>\n";
}

}  // namespace orvella::testing
