/*
 * Gives the fuzz targets a scratch folder, raw byte files and a fatal report for broken
 * invariants.
 */
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "platform/engine/temp_folder.h"

namespace orvella::fuzz {

const std::filesystem::path& ScratchFolder() {
  static const TempFolder folder;
  return folder.path();
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing pushes buffered bytes out, so a failed open, write or flush shows in this one test.
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

void InvariantBroken(const std::string& what) {
  std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
  std::abort();
}

}  // namespace orvella::fuzz
