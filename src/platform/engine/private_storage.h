#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace orvella {

// The app's private storage folder and the few file operations the app uses.
class PrivateStorage {
 public:
  explicit PrivateStorage(std::filesystem::path root);

  // The folder itself, as the text paths are built from ("/data/.../files").
  const std::filesystem::path& root() const { return root_; }
  std::string path() const { return root_.string(); }

  // Writes through a temporary file and a rename, so readers never see half a file.
  static void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);
  static bool ReadFile(const std::filesystem::path& file, std::string& bytes);

 private:
  std::filesystem::path root_;
};

}  // namespace orvella
