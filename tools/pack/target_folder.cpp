/*
 * Reads the target folders into a sorted list, refusing the whole set at the first fault.
 * ReadTargetFolders finds the folders and keeps ids unique across them, while ReadOne checks a
 * single folder's name, picture, metadata and settings. Every fault they detect goes through Fail,
 * which puts the place in front of the message.
 */
#include "tools/pack/target_folder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <toml++/toml.h>

#include "platform/ar/vision/target_index.h"

namespace orvella {
namespace {

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw TargetFolderError(where + ": " + what);
}

// `where` is the target's place for the message; the file adds just its own name to it.
std::string ReadWhole(const std::filesystem::path& file, const std::string& where) {
  std::ifstream in(file, std::ios::binary);
  if (!in) Fail(where, "cannot read " + file.filename().string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TargetSource ReadOne(const std::filesystem::path& folder) {
  TargetSource t;
  t.name = folder.filename().string();
  t.folder = folder;
  const std::string where = "targets/" + t.name;
  if (!vision::IsTargetName(t.name)) Fail(where, "a target's folder name may hold only letters, digits, '_', '-' and '.'");

  const bool png = std::filesystem::is_regular_file(folder / "image.png");
  const bool jpg = std::filesystem::is_regular_file(folder / "image.jpg");
  // Equal flags mean both pictures or neither. Past this line exactly one exists, so testing `png`
  // alone settles the name.
  if (png == jpg) Fail(where, png ? "has both image.png and image.jpg" : "has no image.png or image.jpg");
  t.imageFile = png ? "image.png" : "image.jpg";

  t.metadata = ReadWhole(folder / "metadata.xml", where);
  try {
    const toml::table settings = toml::parse(ReadWhole(folder / "target.toml", where));
    const auto id = settings["id"].value<std::string>();
    // The value is absent both when the key is missing and when it is not a string, so id = 7 is
    // refused too.
    if (!id || id->empty()) Fail(where, "target.toml needs id = \"...\"");
    t.uniqueId = *id;
    const auto width = settings["width"].value<double>();
    // Written as !(width > 0) so that nan is refused along with 0 and negative widths; a whole
    // number such as 1 is accepted as 1.0.
    if (!width || !(*width > 0) || *width > 100)
      Fail(where, "target.toml needs width = the printed width in metres (above 0, at most 100)");
    t.width = *width;
  } catch (const toml::parse_error& e) {
    Fail(where, std::string("target.toml: ") + std::string(e.description()));
  }
  return t;
}

}  // namespace

std::vector<TargetSource> ReadTargetFolders(const std::filesystem::path& contentDir) {
  const auto root = contentDir / "targets";
  std::error_code ec;
  // With the error code a fault in looking up the folder gives false instead of an exception, and
  // ends in the same message.
  if (!std::filesystem::is_directory(root, ec)) Fail(root.string(), "no targets folder");
  std::vector<std::filesystem::path> folders;
  // Plain files directly under the root, such as a built index, are passed over.
  for (const auto& entry : std::filesystem::directory_iterator(root))
    if (entry.is_directory()) folders.push_back(entry.path());
  // A directory is listed in no particular order; sorting makes the result repeatable, which
  // comparing it with a stored index by position depends on.
  std::sort(folders.begin(), folders.end());
  std::vector<TargetSource> targets;
  std::map<std::string, std::string> owners;  // id -> name
  for (const auto& folder : folders) {
    auto t = ReadOne(folder);
    // emplace keeps the earlier entry when the id is taken. If folders "a" and "b" share an id,
    // "b" is refused and `at` names "a" as its owner.
    if (const auto [at, added] = owners.emplace(t.uniqueId, t.name); !added)
      Fail("targets/" + t.name, "id \"" + t.uniqueId + "\" is already targets/" + at->second + "'s");
    targets.push_back(std::move(t));
  }
  return targets;
}

}  // namespace orvella
