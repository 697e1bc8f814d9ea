// Configuration files. Beyond not crashing: a file is either read or refused
// with a ConfigError, and no refusal quotes the statistics or push key the
// file holds.
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <toml++/toml.h>

#include "app/config.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr const char* kSecretSettings[] = {"stats_key", "push_key"};
// Shorter values turn up in any message by chance, twin or not; real keys
// are 36 and 48 characters long.
constexpr std::size_t kShortestSecret = 8;

// The refusal of the file holding `text`; nullopt when it is read.
std::optional<std::string> Refusal(std::string_view text) {
  const std::string path = (orvella::fuzz::ScratchFolder() / "config.toml").string();
  orvella::fuzz::WriteBytes(path, text);
  const auto noEnvironment = [](const std::string&) { return std::optional<std::string>(); };
  try {
    orvella::LoadConfig(path, noEnvironment);
  } catch (const orvella::ConfigError& e) {
    return e.what();
  }
  return std::nullopt;
}

// A value of the same shape: each digit, hexadecimal letter and other letter
// replaced by the next of its kind, so that a check passes or fails alike.
std::string Twin(std::string_view value) {
  std::string twin(value);
  const auto next = [](char c, char first, char last) { return c == last ? first : static_cast<char>(c + 1); };
  for (char& c : twin) {
    if (c >= '0' && c <= '9') c = next(c, '0', '9');
    else if (c >= 'a' && c <= 'f') c = next(c, 'a', 'f');
    else if (c >= 'g' && c <= 'z') c = next(c, 'g', 'z');
    else if (c >= 'A' && c <= 'F') c = next(c, 'A', 'F');
    else if (c >= 'G' && c <= 'Z') c = next(c, 'G', 'Z');
  }
  return twin;
}

// A key is quoted when the refusal holds its value, and still holds it when
// the value is swapped for its twin: a message text that merely happens to
// contain the value does not follow the swap.
void CheckKeysUnquoted(std::string_view text, const std::string& refusal) {
  toml::table file;
  try {
    file = toml::parse(text);
  } catch (const toml::parse_error&) {
    return;
  }
  for (const char* setting : kSecretSettings) {
    const std::optional<std::string> value = file[setting].value<std::string>();
    if (!value || value->size() < kShortestSecret || refusal.find(*value) == std::string::npos) continue;
    const std::string twin = Twin(*value);
    toml::table swapped = file;
    swapped.insert_or_assign(setting, twin);
    std::ostringstream swappedText;
    swappedText << toml::toml_formatter(swapped);
    const std::optional<std::string> swappedRefusal = Refusal(swappedText.str());
    if (twin != *value && swappedRefusal && swappedRefusal->find(twin) != std::string::npos)
      orvella::fuzz::InvariantBroken("a refusal quotes the value of " + std::string(setting) + ": " + refusal);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = orvella::fuzz::AsText(data, size);
  if (const std::optional<std::string> refusal = Refusal(text)) CheckKeysUnquoted(text, *refusal);
  return 0;
}
