#pragma once
#include <filesystem>

#include "platform/ui/picture.h"

namespace orvella {

// The picture a player shows `seconds` into the video file `clip`: its
// latest frame at or before then (the last one past the end). Throws
// ClipReadError (clip_decoder.h) when the file is no clip, or holds no
// frame by then.
Picture ClipFrameAt(const std::filesystem::path& clip, double seconds);

}  // namespace orvella
