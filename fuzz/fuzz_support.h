#pragma once
// What every fuzz target shares: a scratch folder for the readers that take a
// path, and the way a broken invariant is reported as a finding.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace orvella::fuzz {

// One fresh folder per fuzzing process, removed when the process ends.
const std::filesystem::path& ScratchFolder();

// Creates or replaces `path` with exactly these bytes.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Prints what does not hold and aborts, which libFuzzer records as a crash
// together with the input.
[[noreturn]] void InvariantBroken(const std::string& what);

}  // namespace orvella::fuzz
