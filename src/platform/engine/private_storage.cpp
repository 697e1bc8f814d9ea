#include "platform/engine/private_storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace orvella {

PrivateStorage::PrivateStorage(std::filesystem::path root) : root_(std::move(root)) {
  std::filesystem::create_directories(root_);
}

void PrivateStorage::WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
  auto temp = file;
  temp += ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("cannot write " + temp.string());
  std::size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n <= 0) {
      ::close(fd);
      throw std::runtime_error("cannot write " + temp.string());
    }
    written += static_cast<std::size_t>(n);
  }
  // Durable before the rename: a crash leaves either the old or the new file.
  ::fsync(fd);
  ::close(fd);
  std::filesystem::rename(temp, file);
}

bool PrivateStorage::ReadFile(const std::filesystem::path& file, std::string& bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  bytes = s.str();
  return true;
}

}  // namespace orvella
