#pragma once
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvella {

// One command of a scenario script: its words, and for commands whose last
// argument is free text, that text taken literally.
struct ScriptCommand {
  int line = 0;
  std::string source;  // the line as written, for failure messages
  std::string name;
  std::vector<std::string> args;
};

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A script never unrolls to more commands than this, so a repeat cannot
// exhaust memory.
inline constexpr std::size_t kMaxScriptCommands = 200000;

// Reads a script: one command a line, "#" at the start of a line makes it a
// comment, arguments separated by blanks. "repeat N" ... "end" stands for N
// copies of the lines between (blocks may nest); the result holds the copies,
// each keeping the line it was written on. Unknown commands, wrong argument counts and
// unbalanced blocks are errors that name the line.
std::vector<ScriptCommand> ParseScript(const std::string& text);
std::vector<ScriptCommand> ReadScript(const std::filesystem::path& file);

}  // namespace orvella
