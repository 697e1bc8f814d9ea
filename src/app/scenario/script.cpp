/*
 * Turns the text of a script into a list of commands, one for each line that is neither blank nor
 * a comment. A table gives the shape of each command's arguments, and the parser splits and checks
 * every line against it, so code that runs the commands can index the arguments without counting
 * them. The first bad line throws ScriptError, and no partial list is returned.
 */
#include "app/scenario/script.h"

#include <fstream>
#include <map>
#include <sstream>

namespace orvella {

namespace {

struct Shape {
  std::size_t minWords;  // arguments before any free text
  std::size_t maxWords;
  bool freeText;         // the last argument is the rest of the line
  // Matters only together with freeText: the parser then refuses an empty last argument instead of
  // passing it on.
  bool textRequired = false;
};

// The script language. Extend it; never change what a command means.
const std::map<std::string, Shape>& Commands() {
  static const std::map<std::string, Shape> commands = {
      {"start", {0, 1, false}},       {"wait", {1, 1, false}},         {"frames", {1, 1, false}},
      {"network", {1, 1, false}},     {"server", {1, 1, false}},       {"pref", {1, 1, true, false}},
      {"recognize", {3, 3, false}},   {"track", {1, 1, false}},        {"init-error", {1, 1, false}},
      {"update-error", {1, 1, false}}, {"click", {1, 1, false}},       {"answer", {1, 1, false}},
      {"page", {0, 0, true, true}},         {"page-error", {1, 1, true, false}},    {"page-close", {0, 0, false}},
      {"key", {1, 1, false}},         {"expect", {1, 1, true, true}},        {"expect-not", {1, 1, true, true}},
      {"expect-file", {1, 1, false}}, {"expect-no-file", {1, 1, false}},
      {"mark", {0, 0, false}},        {"expect-count", {2, 2, true, true}},
      {"silent-download", {1, 1, false}},
  };
  return commands;
}

// Carriage returns are stripped too, so a script with Windows line endings parses the same
// although the file is read in binary mode.
std::string Trim(const std::string& s) {
  auto begin = s.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return "";
  auto end = s.find_last_not_of(" \t\r");
  return s.substr(begin, end - begin + 1);
}

// Splits off the next blank-separated word; `rest` keeps what follows.
std::string NextWord(std::string& rest) {
  rest = Trim(rest);
  auto blank = rest.find_first_of(" \t");
  std::string word = rest.substr(0, blank);
  rest = blank == std::string::npos ? "" : rest.substr(blank + 1);
  return word;
}

}  // namespace

std::vector<ScriptCommand> ParseScript(const std::string& text) {
  std::vector<ScriptCommand> out;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    // Blank and comment lines are counted as well, so the number in an error matches the line in
    // the file.
    ++number;
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    ScriptCommand command{number, line, {}, {}};
    std::string rest = line;
    command.name = NextWord(rest);
    auto shape = Commands().find(command.name);
    if (shape == Commands().end())
      throw ScriptError("line " + std::to_string(number) + ": unknown command '" + command.name + "'");
    const Shape& s = shape->second;
    while (command.args.size() < s.maxWords && !Trim(rest).empty()) command.args.push_back(NextWord(rest));
    // The text is added even when empty, so its position in the arguments is fixed: "pref x" gives
    // "x" and "", and "page a b" gives the single argument "a b".
    if (s.freeText) {
      command.args.push_back(Trim(rest));
      rest.clear();
    }
    // "expect x" has its two arguments, but the second is empty and the text is required, so it is
    // refused. Reading the last argument is valid because textRequired is set only where freeText
    // has just added one.
    bool tooFew = command.args.size() < s.minWords + (s.freeText ? 1 : 0) ||
                  (s.textRequired && command.args.back().empty());
    // Words left over are an error too: "mark x" fails because mark takes none.
    if (tooFew || !Trim(rest).empty())
      throw ScriptError("line " + std::to_string(number) + ": wrong arguments for '" + command.name + "': " + line);
    out.push_back(std::move(command));
  }
  return out;
}

// An empty file is no error and gives an empty list; only a file that cannot be opened throws.
std::vector<ScriptCommand> ReadScript(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ScriptError("cannot read script " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return ParseScript(text.str());
}

}  // namespace orvella
