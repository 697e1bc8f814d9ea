#pragma once
#include <memory>

namespace orvella {

class App;

// Ends the app as the phone ends a process it needs room for: at once, with
// nothing it would do on its way out (ending its scene's components) reaching
// its private storage or the transcript. The storage is left as it was, for
// the next start of the app to find.
void EndAbruptly(std::unique_ptr<App>& app);

}  // namespace orvella
