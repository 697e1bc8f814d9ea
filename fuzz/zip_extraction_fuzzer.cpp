// Zip archives unpacked into a folder that holds a sub-folder and a symlink
// to a folder outside. An input that starts with "PK" is the archive as a
// download delivers it; any other is a list of entries, one a line, from
// which a well-formed archive is made, so that names are easy to mutate:
// KIND NAME [TAB DATA], KIND 'f' a folder, 'l' a symlink to DATA, 's' stored,
// anything else deflated. Beyond not crashing: an
// archive is unpacked or refused with a ZipError, nothing changes outside the
// folder, no folder is made, and every file left in it is one the archive
// names.
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "recognition/zipper.h"
#include "tests/support/zip_writer.h"

namespace {

namespace fs = std::filesystem;
using orvella::fuzz::InvariantBroken;

struct Sandbox {
  fs::path archive, folder, outside;
};

Sandbox FreshSandbox() {
  const fs::path& root = orvella::fuzz::ScratchFolder();
  Sandbox box{root / "archive.zip", root / "folder", root / "outside"};
  fs::remove(box.archive);
  fs::remove_all(box.folder);
  fs::remove_all(box.outside);
  fs::create_directory(box.outside);
  fs::create_directory(box.folder);
  fs::create_directory(box.folder / "sub");
  fs::create_directory_symlink("../outside", box.folder / "link");
  return box;
}

// The entry names as the extraction sees them, in their plain form.
std::set<fs::path> EntryNames(const fs::path& archivePath) {
  std::set<fs::path> names;
  zip_t* archive = zip_open(archivePath.c_str(), ZIP_RDONLY, nullptr);
  if (!archive) return names;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    if (const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0))
      names.insert(fs::path(name).lexically_normal());
  }
  zip_discard(archive);
  return names;
}

std::vector<orvella::ZipEntryToWrite> EntryList(std::string_view text) {
  using Kind = orvella::ZipEntryToWrite::Kind;
  std::vector<orvella::ZipEntryToWrite> entries;
  while (!text.empty()) {
    const std::string_view line = text.substr(0, text.find('\n'));
    text.remove_prefix(std::min(text.size(), line.size() + 1));
    if (line.empty()) continue;
    const std::size_t tab = line.find('\t');
    const std::string_view name = line.substr(1, tab == std::string_view::npos ? tab : tab - 1);
    const std::string_view data = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    const Kind kind = line[0] == 'f' ? Kind::kFolder : line[0] == 'l' ? Kind::kSymlink
                      : line[0] == 's' ? Kind::kStored : Kind::kDeflated;
    entries.push_back({std::string(name), std::string(data), kind});
  }
  return entries;
}

// Puts the archive the input stands for in place; false when libzip itself
// will not make it.
bool WriteArchive(const fs::path& path, std::string_view input) {
  if (input.starts_with("PK")) {
    orvella::fuzz::WriteBytes(path, input);
    return true;
  }
  try {
    orvella::WriteZipArchive(path, EntryList(input));
  } catch (const std::runtime_error&) {
    return false;
  }
  return true;
}

void CheckSandbox(const Sandbox& box) {
  for (const fs::directory_entry& entry : fs::directory_iterator(box.archive.parent_path())) {
    const fs::path& p = entry.path();
    if (p != box.archive && p != box.folder && p != box.outside)
      InvariantBroken("the extraction wrote " + p.string() + " beside its folder");
  }
  if (!fs::is_empty(box.outside)) InvariantBroken("the extraction wrote through the symlink to a folder outside");

  const std::set<fs::path> names = EntryNames(box.archive);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(box.folder)) {
    const fs::path name = entry.path().lexically_relative(box.folder);
    if (name == "sub" || (name == "link" && entry.is_symlink())) continue;
    if (entry.is_directory() && !entry.is_symlink()) InvariantBroken("the extraction made a folder " + name.string());
    if (!names.contains(name)) InvariantBroken("the extraction left " + name.string() + ", which no entry names");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Sandbox box = FreshSandbox();
  if (!WriteArchive(box.archive, orvella::fuzz::AsText(data, size))) return 0;
  try {
    orvella::Zipper::UnZip(box.archive, box.folder);
  } catch (const orvella::ZipError&) {
  }
  CheckSandbox(box);
  return 0;
}
