#pragma once
// The demo pack's bundles for the presenter benchmarks, read from the source
// tree as the content server would serve them.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace orvella::bench {

inline std::string DemoBundleBytes(const std::string& name) {
  const std::filesystem::path file = std::filesystem::path(ORVELLA_SOURCE_DIR) / "demo/content/media/assetbundles" / name /
                                     "Android" / (name + ".bundle");
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace orvella::bench
