/*
 * Turns a content address into a slideshow folder, and the files of such a folder into sprites.
 * The folder name comes from the archive's name, and loading decodes what the listing finds. An
 * address without a usable name gives an empty optional.
 */
#include "presenters/slideshow/slideshow_pictures.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/engine/log.h"
#include "platform/ui/picture.h"
#include "platform/ui/sprite.h"
#include "recognition/content_address.h"

namespace orvella {
namespace {

namespace fs = std::filesystem;

bool EndsWithPng(const std::string& name) { return name.ends_with(".png"); }

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Thrown as a decode error so that LoadSlideshowPictures skips an unreadable file like a broken
  // one.
  if (!in) throw PictureDecodeError("cannot read the file");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

std::optional<std::string> UnzippedFolderName(std::string_view address) {
  std::optional<std::string> segment = FileSegment(address);
  if (!segment) return std::nullopt;
  // The search goes on from the cut, so "/a.zip.zip" becomes "/a", while a ".zip" formed across a
  // cut stays: "/a.zi.zipp" becomes "/a.zip".
  for (auto at = segment->find(".zip"); at != std::string::npos; at = segment->find(".zip", at)) segment->erase(at, 4);
  // These would name the shared media folder or its parent, and a failed download removes the
  // folder it was given.
  if (*segment == "/" || *segment == "/." || *segment == "/..") return std::nullopt;
  return segment;
}

std::optional<fs::path> SlideshowFolder(const fs::path& storage, std::string_view address) {
  const std::optional<std::string> folder = UnzippedFolderName(address);
  if (!folder) return std::nullopt;
  return MediaFolder(storage, std::string(kSlideshowMediaFolder) + *folder);
}

std::vector<fs::path> ListSlideshowPictures(const fs::path& folder) {
  std::vector<fs::path> pictures;
  std::error_code error;
  // A missing folder ends the loop before its first turn; an error midway keeps the pictures found
  // so far.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    // Links are not followed: only what the archive unpacked counts.
    if (fs::is_regular_file(it->symlink_status()) && EndsWithPng(it->path().filename().string()))
      pictures.push_back(it->path());
  }
  // Directory order is unspecified, so the slides need a sort. It compares text, not numbers:
  // "10.png" comes before "2.png".
  std::sort(pictures.begin(), pictures.end(),
            [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
  return pictures;
}

std::vector<std::shared_ptr<const Sprite>> LoadSlideshowPictures(const fs::path& folder, Log& log) {
  std::vector<std::shared_ptr<const Sprite>> sprites;
  for (const fs::path& file : ListSlideshowPictures(folder)) {
    const std::string name = file.filename().string();
    try {
      sprites.push_back(
          MakeSprite(std::make_shared<const Picture>(DecodePicture(ReadFile(file))), {0.5f, 0.5f}, 100, name));
    } catch (const PictureDecodeError& error) {
      log.Write("Slideshow picture skipped: " + name + ": " + error.what());
    }
  }
  if (sprites.empty())
    log.Write("No slideshow picture in " + folder.string() + ": no file directly in it ends in .png and decodes");
  return sprites;
}

}  // namespace orvella
