#include "tools/sim/abrupt_end.h"

#include <filesystem>

#include "app/app.h"

namespace orvella {

// The components still end (the objects must go), so the storage is kept
// aside meanwhile and put back.
void EndAbruptly(std::unique_ptr<App>& app) {
  namespace fs = std::filesystem;
  const fs::path storage = app->world().storage().root();
  const fs::path kept = storage.string() + ".ended";
  fs::remove_all(kept);
  fs::copy(storage, kept, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  app->world().journal().SetListener(nullptr);
  app.reset();
  fs::remove_all(storage);
  fs::rename(kept, storage);
}

}  // namespace orvella
