#pragma once
// Builds small zip archives for tests and benchmarks. Header-only so that
// only the programs that link libzip (through the system library) use it.
#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvella {

struct ZipEntryToWrite {
  enum class Kind { kDeflated, kStored, kFolder, kSymlink };
  std::string name;
  std::string data;  // the link target for a symlink; unused for a folder
  Kind kind = Kind::kDeflated;
};

// Writes `entries`, in order, to a new archive at `path`.
inline void WriteZipArchive(const std::filesystem::path& path, const std::vector<ZipEntryToWrite>& entries) {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) throw std::runtime_error("cannot create " + path.string());
  const auto fail = [&](const std::string& what) {
    const std::string message = what + ": " + zip_strerror(archive);
    zip_discard(archive);
    throw std::runtime_error(message);
  };
  for (const ZipEntryToWrite& entry : entries) {
    using Kind = ZipEntryToWrite::Kind;
    if (entry.kind == Kind::kFolder) {
      if (zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8) < 0) fail("cannot add " + entry.name);
      continue;
    }
    zip_source_t* source = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
    if (!source) fail("cannot add " + entry.name);
    const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(source);
      fail("cannot add " + entry.name);
    }
    const auto at = static_cast<zip_uint64_t>(index);
    if (entry.kind == Kind::kStored && zip_set_file_compression(archive, at, ZIP_CM_STORE, 0) != 0)
      fail("cannot store " + entry.name);
    if (entry.kind == Kind::kSymlink &&
        zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16) != 0)
      fail("cannot mark " + entry.name + " as a symlink");
  }
  if (zip_close(archive) != 0) fail("cannot write " + path.string());
}

}  // namespace orvella
