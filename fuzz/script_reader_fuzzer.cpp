// Scenario scripts. Beyond not crashing: a script is read or refused with a
// ScriptError, and the commands written out again, one a line with their
// arguments after single blanks, read as the same commands.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/sim/script.h"
#include "fuzz/fuzz_support.h"

namespace {

bool SameCommands(const std::vector<orvella::ScriptCommand>& a, const std::vector<orvella::ScriptCommand>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].name != b[i].name || a[i].args != b[i].args) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<orvella::ScriptCommand> commands;
  try {
    commands = orvella::ParseScript(std::string(orvella::fuzz::AsText(data, size)));
  } catch (const orvella::ScriptError&) {
    return 0;
  }
  std::string written;
  for (const orvella::ScriptCommand& command : commands) {
    written += command.name;
    for (const std::string& arg : command.args) written += " " + arg;
    written += "\n";
  }
  try {
    if (!SameCommands(orvella::ParseScript(written), commands))
      orvella::fuzz::InvariantBroken("a script written out again reads as other commands:\n" + written);
  } catch (const orvella::ScriptError& e) {
    orvella::fuzz::InvariantBroken(std::string("a script written out again is refused: ") + e.what());
  }
  return 0;
}
