#pragma once
#include <string>

namespace orvella {

class Log;

// A media folder offered by a settings document: true when the one media
// folder rule (IsMediaFolderInsideStorage) lets it be taken; otherwise logs
// why it is refused and that `kept` stays in force. The app writes into its
// media folder and later deletes it, so a value from outside must never
// point elsewhere.
bool AcceptMediaFolder(const std::string& offered, const std::string& kept, Log& log);

}  // namespace orvella
