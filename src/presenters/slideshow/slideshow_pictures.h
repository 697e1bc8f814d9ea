#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvella {

class Log;
struct Sprite;

// Where a slideshow's pictures live and how they are read.

// The media folder of slideshows, fixed whatever the scene's cache folder.
inline constexpr const char* kSlideshowMediaFolder = "/Quiv1/Orvella";

// "/" followed by the archive's file name with every ".zip" taken out:
// "/summer" for ".../summer.zip". None when the address names no file, or
// nothing or no folder of its own is left ("/.zip", "/...zip").
std::optional<std::string> UnzippedFolderName(std::string_view address);

// storage + the slideshows' media folder + UnzippedFolderName(address).
std::optional<std::filesystem::path> SlideshowFolder(const std::filesystem::path& storage, std::string_view address);

// The pictures of a slideshow: the regular files directly in `folder` whose
// names end in ".png" (lower case only), in byte order of their names.
// Nothing when there is no such folder.
std::vector<std::filesystem::path> ListSlideshowPictures(const std::filesystem::path& folder);

// Each picture decoded into a sprite of its whole size named after its
// file (pivot at its centre, 100 pixels per unit), in listing order. A file
// that cannot be read or decoded is skipped with the log line "Slideshow
// picture skipped: NAME: WHY"; a folder with no picture that decodes logs
// "No slideshow picture in FOLDER: " and why.
std::vector<std::shared_ptr<const Sprite>> LoadSlideshowPictures(const std::filesystem::path& folder, Log& log);

}  // namespace orvella
