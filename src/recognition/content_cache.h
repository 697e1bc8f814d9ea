#pragma once
#include <string>
#include <string_view>

namespace orvella {

class World;

// Deletes storage + pathForMedia with everything in it and clears the
// engine's bundle cache. Logs "FOLDER CANCELLATO", or "FOLDER INESISTENTE"
// when there is no such folder. A media folder that would not lie inside
// the storage folder is logged and left alone.
void DeleteDownloadedContent(World& world, std::string_view pathForMedia);

// The reset of the cache: what DeleteDownloadedContent does, and the last
// video ("PREVIOUSVIDEO2D") forgotten.
void EmptyContentCache(World& world, std::string_view pathForMedia);

}  // namespace orvella
