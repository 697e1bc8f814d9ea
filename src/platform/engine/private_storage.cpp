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
  // A failed write leaves neither a half file nor its temporary behind.
  const auto fail = [&temp](int fd) {
    if (fd >= 0) ::close(fd);
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    throw std::runtime_error("cannot write " + temp.string());
  };
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) fail(fd);
  std::size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n <= 0) fail(fd);
    written += static_cast<std::size_t>(n);
  }
  // Durable before the rename: a crash leaves either the old or the new file.
  const bool synced = ::fsync(fd) == 0;
  if (::close(fd) != 0 || !synced) fail(-1);
  std::error_code renamed;
  std::filesystem::rename(temp, file, renamed);
  if (renamed) fail(-1);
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
