/*
 * Parses a script's number and installs a draw that gives it once and then falls back to the
 * clock.
 */
#include "tools/sim/prize_draw.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "presenters/pack3d/fx_manager.h"

namespace orvella {
namespace {

// R once, then the clock's draws.
class FixedThenClockDraw {
 public:
  explicit FixedThenClockDraw(std::int32_t r) : r_(r) {}
  std::int32_t operator()() {
    if (used_) return clock_();
    used_ = true;
    return r_;
  }

 private:
  std::int32_t r_;
  bool used_ = false;
  Box3D::ClockSeededDraw clock_;
};

}  // namespace

std::string SetNextPrizeDraw(World& world, const ScriptCommand& c) {
  const std::string& text = c.args[0];
  std::int32_t r = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), r);
  // 2147483647 parses but is refused by the last test; anything larger overflows and already fails
  // with an error from from_chars.
  if (error != std::errc() || end != text.data() + text.size() || r < 0 ||
      r == std::numeric_limits<std::int32_t>::max())
    return "draw takes a whole number from 0 to 2147483646";
  // This replaces the whole draw, so a second command before the next draw discards the first
  // number.
  world.ClassState<Box3D::FXManager::Shared>().draw = FixedThenClockDraw(r);
  return "";
}

}  // namespace orvella
