#include "recognition/zipper.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/bundle/zip_entry_name.h"

namespace orvella {
namespace {

// Each entry is copied out in blocks of this size: the fastest measured on
// bench/unzip.cpp (4 KiB matched unzip's time; 64 KiB to 1 MiB took under
// half of it, 1 MiB least). Allocated once per archive.
constexpr std::size_t kBlockSize = 1024 * 1024;

[[noreturn]] void Fail(const std::string& message) { throw ZipError(message); }

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

std::string SystemError(const std::string& what) { return what + ": " + std::strerror(errno); }

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
  void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

// Refuses every name that could point outside the destination folder.
ZipEntryPath CheckedPath(std::string_view name) {
  std::string refusal;
  ZipEntryPath path = CheckZipEntryName(name, refusal);
  if (!refusal.empty()) Fail(refusal);
  return path;
}

bool IsSymlink(zip_t* archive, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
    Fail(std::string("cannot read entry attributes: ") + zip_strerror(archive));
  return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// Opens the entry's folders one by one below `root` without following
// symlinks; a missing folder is an error, as folders are never created.
Descriptor OpenFolders(int root, const ZipEntryPath& path, std::string_view name) {
  Descriptor current;
  for (const std::string& folder : path.folders) {
    const int parent = current.get() >= 0 ? current.get() : root;
    const int next = ::openat(parent, folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0) Fail(SystemError("no folder " + Quoted(folder) + " for entry " + Quoted(name)));
    current = Descriptor(next);
  }
  return current;
}

void WriteAll(int fd, const char* data, std::size_t size, std::string_view name) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail(SystemError("cannot write entry " + Quoted(name)));
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

// The entry's data goes to a fresh file beside its target and is renamed
// over it only when complete: a cut or corrupt entry leaves no half file
// under the real name, and a symlink standing there is replaced, never
// followed.
class PartFile {
 public:
  PartFile(int folder, std::string_view name) : folder_(folder) {
    for (int attempt = 0;; ++attempt) {
      name_ = ".unzip-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".part";
      const int fd = ::openat(folder_, name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd >= 0) {
        fd_ = Descriptor(fd);
        return;
      }
      if (errno != EEXIST) Fail(SystemError("cannot create a file for entry " + Quoted(name)));
    }
  }
  ~PartFile() {
    if (!name_.empty()) ::unlinkat(folder_, name_.c_str(), 0);
  }
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;

  int fd() const { return fd_.get(); }

  void Commit(const std::string& file, std::string_view name) {
    if (::close(fd_.release()) != 0) Fail(SystemError("cannot write entry " + Quoted(name)));
    if (::renameat(folder_, name_.c_str(), folder_, file.c_str()) != 0)
      Fail(SystemError("cannot replace " + Quoted(name)));
    name_.clear();
  }

 private:
  int folder_;
  std::string name_;
  Descriptor fd_;
};

// The uncompressed size the archive declares for an entry.
std::uint64_t DeclaredSize(zip_t* archive, zip_uint64_t index) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive, index, 0, &stat) != 0) Fail(std::string("cannot read an entry: ") + zip_strerror(archive));
  if ((stat.valid & ZIP_STAT_SIZE) == 0) Fail("entry " + Quoted(stat.name ? stat.name : "") + " declares no size");
  return stat.size;
}

// Refuses an archive that would unpack to more than the limits allow, from
// what it declares; each entry is then held to its declared size.
std::vector<std::uint64_t> CheckedSizes(zip_t* archive, const ZipLimits& limits) {
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  if (count < 0) Fail(std::string("cannot read the entries: ") + zip_strerror(archive));
  if (static_cast<std::uint64_t>(count) > limits.maxEntries)
    Fail("archive of " + std::to_string(count) + " entries, more than " + std::to_string(limits.maxEntries));
  std::vector<std::uint64_t> sizes;
  sizes.reserve(static_cast<std::size_t>(count));
  std::uint64_t total = 0;
  for (zip_int64_t index = 0; index < count; ++index) {
    const std::uint64_t size = DeclaredSize(archive, static_cast<zip_uint64_t>(index));
    if (size > limits.maxTotalBytes - total)
      Fail("archive unpacks to more than " + std::to_string(limits.maxTotalBytes) + " bytes");
    total += size;
    sizes.push_back(size);
  }
  return sizes;
}

void ExtractEntry(zip_t* archive, zip_uint64_t index, std::uint64_t declared, int root, char* block) {
  const char* rawName = zip_get_name(archive, index, 0);
  if (!rawName) Fail(std::string("cannot read entry name: ") + zip_strerror(archive));
  const std::string_view name = rawName;
  const ZipEntryPath path = CheckedPath(name);
  if (IsSymlink(archive, index)) Fail("symlink entry " + Quoted(name));
  const Descriptor folders = OpenFolders(root, path, name);
  if (path.file.empty()) return;  // a folder entry whose folder is already there
  const int folder = folders.get() >= 0 ? folders.get() : root;

  Entry entry(zip_fopen_index(archive, index, 0));
  if (!entry) Fail("cannot read entry " + Quoted(name) + ": " + zip_strerror(archive));
  PartFile part(folder, name);
  // One byte past the declared size is asked for, never written: it tells
  // an entry that holds more than it says.
  for (std::uint64_t left = declared + 1;;) {
    const zip_int64_t count = zip_fread(entry.get(), block, std::min<std::uint64_t>(kBlockSize, left));
    if (count < 0) Fail("cannot read entry " + Quoted(name) + ": " + zip_file_strerror(entry.get()));
    if (count == 0) break;
    left -= static_cast<std::uint64_t>(count);
    if (left == 0) Fail("entry " + Quoted(name) + " holds more than the " + std::to_string(declared) + " bytes it declares");
    WriteAll(part.fd(), block, static_cast<std::size_t>(count), name);
  }
  if (::lseek(part.fd(), 0, SEEK_CUR) != static_cast<off_t>(declared))
    Fail("entry " + Quoted(name) + " holds fewer than the " + std::to_string(declared) + " bytes it declares");
  part.Commit(path.file, name);
}

Archive OpenArchive(const std::filesystem::path& archivePath) {
  int code = 0;
  zip_t* archive = zip_open(archivePath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!archive) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const std::string message = "cannot open archive " + Quoted(archivePath.string()) + ": " + zip_error_strerror(&error);
    zip_error_fini(&error);
    Fail(message);
  }
  return Archive(archive);
}

}  // namespace

void Zipper::UnZip(const std::filesystem::path& archivePath, const std::filesystem::path& folder,
                   const ZipLimits& limits) {
  const Descriptor root(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (root.get() < 0) Fail(SystemError("cannot open folder " + Quoted(folder.string())));
  const Archive archive = OpenArchive(archivePath);
  const std::vector<std::uint64_t> sizes = CheckedSizes(archive.get(), limits);
  const auto block = std::make_unique_for_overwrite<char[]>(kBlockSize);
  for (std::size_t index = 0; index < sizes.size(); ++index)
    ExtractEntry(archive.get(), index, sizes[index], root.get(), block.get());
}

}  // namespace orvella
