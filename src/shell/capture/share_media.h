#pragma once
#include <string>

namespace orvella {

class World;

enum class PhotoSharing { AsImage, AsFile };

// The "shareMedia" page message: a held photo (a path not empty after
// trimming blanks) goes to the share sheet, read into a picture (a blank
// 2 by 2 one when the file has gone) or as its file; otherwise a held
// video goes as a file; with neither, nothing is shared.
void ShareHeldMedia(World& world, const std::string& photoPath, const std::string& videoPath, PhotoSharing photo);

}  // namespace orvella
