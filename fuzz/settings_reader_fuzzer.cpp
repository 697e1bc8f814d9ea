// Settings documents as the server sends them. Beyond not crashing: a
// document the reader accepts, saved and read again, is equal to itself, as
// the app falls back on the saved copy when the server cannot be reached.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "shell/settings/setting_container.h"
#include "shell/settings/settings_document_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using orvella::SettingContainer;
  SettingContainer read;
  try {
    read = SettingContainer::LoadFromText(orvella::fuzz::AsText(data, size));
  } catch (const orvella::SettingsDocumentError&) {
    return 0;
  }
  const auto copy = orvella::fuzz::ScratchFolder() / "AppSettings.xml";
  read.Save(copy);
  SettingContainer reread;
  try {
    reread = SettingContainer::Load(copy);
  } catch (const orvella::SettingsDocumentError& e) {
    orvella::fuzz::InvariantBroken(std::string("the saved copy of a settings document cannot be read: ") + e.what());
  }
  if (reread != read) orvella::fuzz::InvariantBroken("a settings document saved and read again differs");
  return 0;
}
