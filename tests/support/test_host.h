#pragma once
#include <functional>
#include <memory>

#include "platform/engine/world.h"
#include "tests/support/temp_folder.h"

namespace orvella::testing {

// An app world on a virtual clock with a fresh private storage folder, stepped
// in frames of a fixed length.
class TestHost {
 public:
  explicit TestHost(double frameSeconds = 1.0 / 30);

  World& world() { return *world_; }
  const std::filesystem::path& storage() const { return folder_.path(); }
  double frameSeconds() const { return frameSeconds_; }

  void Step(int frames = 1);
  // Steps frames until at least `seconds` of virtual time have passed.
  void Advance(double seconds);
  // Steps frames until the condition holds; false when the wall-clock limit
  // runs out first (for waits on real servers).
  bool RunUntil(const std::function<bool()>& condition, double wallSeconds = 10);

  // A new world on the same storage folder, as after a restart of the app.
  void Restart();

 private:
  TempFolder folder_;
  double frameSeconds_;
  std::unique_ptr<World> world_;
};

}  // namespace orvella::testing
