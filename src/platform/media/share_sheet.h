#pragma once
#include <string>

#include "platform/ui/picture.h"

namespace orvella {

class World;

// The phone's share sheet and gallery, through the world's CaptureBackend.
// Main thread. Journal "share": "image NAME WxH" and "file PATH"; "gallery":
// "PATH".
//
// `name` says which picture it is (the file it was read from), for the
// journal only.
void ShareImage(World& world, const Picture& image, const std::string& name);
void ShareFile(World& world, const std::string& path);
void AddToGallery(World& world, const std::string& path);

// The picture in the file at `path`, or a blank (transparent) 2 by 2 one
// when there is no such file or it is no picture.
Picture PictureOrBlank(const std::string& path);

}  // namespace orvella
