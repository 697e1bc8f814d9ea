#pragma once
#include <string>
#include <string_view>

namespace orvella {

class Log;

// Whether `folder`, appended to the private storage path, names a folder
// inside that storage: empty (the storage folder itself, which is never
// deleted), or "/" followed by a relative path without ".." segments that
// does not come back to the storage folder ("/", "/.", "//etc" fail).
bool IsMediaFolderInsideStorage(std::string_view folder);

// A media folder offered by a settings document: true when it may be taken;
// otherwise logs why it is refused and that `kept` stays in force. The app
// writes into its media folder and later deletes it, so a value from outside
// must never point elsewhere.
bool AcceptMediaFolder(const std::string& offered, const std::string& kept, Log& log);

}  // namespace orvella
