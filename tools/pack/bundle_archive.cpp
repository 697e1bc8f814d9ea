/*
 * Turns a list of named byte strings into one zip file with fixed dates and attributes. Entries
 * are first only registered with libzip, which compresses and writes them when the archive is
 * closed. A failure on the way discards the archive and throws.
 */
#include "tools/pack/bundle_archive.h"

#include <sys/stat.h>
#include <zip.h>

#include <stdexcept>

namespace orvella {
namespace {

// The earliest time a zip entry can carry, in its MS-DOS form.
constexpr zip_uint16_t kDosTime = 0;
constexpr zip_uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;  // 1980, January, the 1st
// The upper 16 bits of a Unix entry's attributes hold its file mode.
constexpr zip_uint32_t kPlainFile = (S_IFREG | 0644u) << 16;

}  // namespace

void WriteBundleArchive(const std::filesystem::path& file, const std::vector<BundleArchiveEntry>& entries) {
  int code = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) throw std::runtime_error("cannot create " + file.string());
  const auto fail = [&](const std::string& what) {
    const std::string message = what + ": " + zip_strerror(archive);
    zip_discard(archive);
    throw std::runtime_error(message);
  };
  for (const BundleArchiveEntry& entry : entries) {
    // The final 0 leaves the bytes with the caller, so `entries` must stay unchanged until
    // zip_close has read them.
    zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
    if (!source) fail("cannot add " + entry.name);
    const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // A source belongs to the archive only once it was added.
      zip_source_free(source);
      fail("cannot add " + entry.name);
    }
    const auto at = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(archive, at, ZIP_CM_DEFLATE, 9) != 0 ||
        zip_file_set_dostime(archive, at, kDosTime, kDosDate, 0) != 0 ||
        zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX, kPlainFile) != 0)
      fail("cannot set up " + entry.name);
  }
  if (zip_close(archive) != 0) fail("cannot write " + file.string());
}

}  // namespace orvella
