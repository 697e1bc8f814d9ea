/*
 * Turns the argument list into DesktopOptions in two passes. The loop reads each argument by
 * itself and checks its own form and range; the checks after it compare options with each other,
 * once the whole line is known, so the order of options does not matter to them. The first problem
 * found is thrown as a UsageError, and no partly filled options come back.
 */
#include "tools/desktop/desktop_options.h"

#include <charconv>

namespace orvella {
namespace {

// The whole text must be the number: from_chars stops at the x of "12x", which leaves end short
// and is refused. Empty text, a leading space or plus sign, and a value too big for long are
// refused too.
long WholeNumber(const std::string& option, const std::string& text, long low, long high) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
    throw UsageError{option + " takes a whole number from " + std::to_string(low) + " to " + std::to_string(high)};
  return value;
}

}  // namespace

DesktopOptions ParseDesktopOptions(const std::vector<std::string>& args, std::filesystem::path defaultContent) {
  DesktopOptions o;
  // Set before the loop, so that --content can replace it.
  o.content = std::move(defaultContent);
  std::optional<std::filesystem::path> positional;
  bool framesGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Moves i on to the value, so the loop's next turn starts after it. arg still refers to the
    // option, which keeps its name right in messages. The value's form is not looked at: after
    // --script, even "--memory" is taken as the file.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError{arg + " needs a value"};
      return args[++i];
    };
    if (arg == "--content") {
      o.content = value();
    } else if (arg == "--config") {
      o.config = value();
    } else if (arg == "--camera") {
      o.camera = value();
    } else if (arg == "--sounds") {
      o.sounds = value();
    } else if (arg == "--journal") {
      o.journal = value();
    } else if (arg == "--screen") {
      // Each call of value() takes one more argument; separate statements make sure the width is
      // read before the height.
      o.screenWidth = static_cast<int>(WholeNumber(arg, value(), 64, 8192));
      o.screenHeight = static_cast<int>(WholeNumber(arg, value(), 64, 8192));
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--frames") {
      o.frames = WholeNumber(arg, value(), 1, 1'000'000'000);
      framesGiven = true;
    } else if (arg == "--snapshot-every") {
      o.snapshotEvery = WholeNumber(arg, value(), 1, 1'000'000'000);
    } else if (arg == "--seconds") {
      o.seconds = static_cast<double>(WholeNumber(arg, value(), 1, 1'000'000));
    } else if (arg == "--script") {
      o.script = value();
    } else if (arg == "--start") {
      o.startScene = value();
      if (o.startScene != "Home" && o.startScene != "Main" && o.startScene != "GroundPlane" &&
          o.startScene != "Onboarding")
        throw UsageError{"--start takes Home, Main, GroundPlane or Onboarding"};
    } else if (arg == "--memory") {
      o.memory = true;
    } else if (!arg.empty() && arg[0] == '-') {
      // Comes after the known options, so whatever else starts with a dash ends here, a lone "-"
      // included, and cannot become the output folder.
      throw UsageError{"unknown option " + arg};
    } else if (positional) {
      throw UsageError{"only one output folder"};
    } else {
      positional = arg;
    }
  }
  // Three kinds of run: headless, scripted window and plain window. Headless is tested first, so
  // --headless with --script is refused here and never reaches the script branch.
  if (o.headless) {
    if (!framesGiven) throw UsageError{"--headless needs --frames"};
    if (o.snapshotEvery && !positional) throw UsageError{"--snapshot-every needs an output folder"};
    if (positional) o.outDir = *positional;
    if (o.seconds) throw UsageError{"--seconds is for the window; --frames counts a headless run"};
    if (o.script) throw UsageError{"--script is for the window"};
  } else if (o.script) {
    if (o.seconds) throw UsageError{"a script ends the window by itself: --seconds is not for it"};
    if (framesGiven || o.snapshotEvery) throw UsageError{"frames and --snapshot-every are for --headless"};
    if (o.startScene != "Home") throw UsageError{"a script starts its own scene: --start is not for it"};
    if (positional) o.outDir = *positional;
  } else if (positional || framesGiven || o.snapshotEvery) {
    throw UsageError{"frames, snapshots and an output folder are for --headless"};
  }
  return o;
}

}  // namespace orvella
