#pragma once
#include <filesystem>

namespace orvella {

// A fresh private folder under the system's temporary folder, removed with
// its contents when this object goes. For the content server's made-up
// certificates, the tests and the benchmarks.
class TempFolder {
 public:
  TempFolder();  // throws std::runtime_error when no folder can be made
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace orvella
