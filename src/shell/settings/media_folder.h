#pragma once
#include <string>

namespace orvella {

class Log;
class World;

// A media folder offered by a settings document: true when the one media
// folder rule (IsMediaFolderInsideStorage) lets it be taken; otherwise logs
// why it is refused and that `kept` stays in force. The app writes into its
// media folder and later deletes it, so a value from outside must never
// point elsewhere.
bool AcceptMediaFolder(const std::string& offered, const std::string& kept, Log& log);

// What a scene's component does with its media folder when it ends: the
// folder goes with everything in it and the engine's bundle cache is
// emptied (DeleteDownloadedContent, which never deletes outside the private
// storage). With no media folder set only the bundle cache is emptied: the
// storage folder itself is never deleted.
void DeleteMediaFolder(World& world, const std::string& pathForMedia);

}  // namespace orvella
