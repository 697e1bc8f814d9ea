/*
 * Turns script text into a flat list of commands. Each line is split into a name and arguments by
 * the shape its command has in a table, which also settles how many words it needs; what the words
 * mean is mostly left to the code that runs them. Repeat blocks are unrolled while reading: a
 * stack remembers where each open block begins in the output, and end copies that stretch in
 * place, so the result holds neither repeat nor end.
 */
#include "tools/sim/script.h"

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

namespace orvella {

namespace {

// With freeText, one more argument follows the words and holds the rest of the line, even if
// empty. An accepted pref line, with one word and optional text, therefore has two arguments, and
// the runner can read both.
struct Shape {
  std::size_t minWords;  // arguments before any free text
  std::size_t maxWords;
  bool freeText;         // the last argument is the rest of the line
  bool textRequired = false;
};

// The script language. Extend it; never change what a command means.
const std::map<std::string, Shape>& Commands() {
  // Code that runs commands indexes args by these counts, mostly without checking, so lowering a
  // minimum here needs a check there.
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
      {"press", {1, 1, false}},       {"drag", {5, 5, false}},
      {"tap", {1, 3, false}},         {"swipe", {2, 3, false}},
      {"floor", {1, 1, false}},       {"pinch", {1, 1, false}},        {"twist", {1, 1, false}},
      {"gesture", {2, 3, false}},     {"device", {1, 1, true, true}},
      {"restart", {0, 0, false}},     {"push", {0, 0, true, true}},
      {"accel", {3, 3, false}},       {"location", {1, 2, false}},
      {"torch", {1, 1, false}},       {"clock", {2, 2, false}},
      {"screen", {2, 2, false}},      {"camera", {1, 1, false}},       {"snapshot", {1, 1, false}},
      {"repeat", {1, 1, false}},      {"end", {0, 0, false}},          {"draw", {1, 1, false}},
  };
  return commands;
}

std::string Trim(const std::string& s) {
  // Trimming \r as well makes files with Windows line endings read the same.
  auto begin = s.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return "";
  auto end = s.find_last_not_of(" \t\r");
  return s.substr(begin, end - begin + 1);
}

// Splits off the next blank-separated word; `rest` keeps what follows.
std::string NextWord(std::string& rest) {
  // Trimming first swallows runs of blanks; a text of blanks gives an empty word.
  rest = Trim(rest);
  auto blank = rest.find_first_of(" \t");
  std::string word = rest.substr(0, blank);
  rest = blank == std::string::npos ? "" : rest.substr(blank + 1);
  return word;
}

ScriptError LineError(int line, const std::string& why) {
  return ScriptError("line " + std::to_string(line) + ": " + why);
}

// An open "repeat N" block: where its commands begin in the output.
struct OpenRepeat {
  // Named in the errors for a missing end and for a block that grows too large.
  int line;
  std::size_t first;
  std::size_t times;
};

std::size_t RepeatCount(const ScriptCommand& command) {
  const std::string& text = command.args[0];
  std::size_t times = 0;
  // For an unsigned type from_chars also refuses a minus sign, and it reports overflow as an
  // error.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), times);
  if (error != std::errc() || end != text.data() + text.size())
    throw LineError(command.line, "repeat takes a whole number, not '" + text + "'");
  return times;
}

// Replaces the block's commands by `times` copies of them, in place.
void CloseRepeat(std::vector<ScriptCommand>& out, const OpenRepeat& block, int line) {
  const std::size_t length = out.size() - block.first;
  // Repeating zero times drops the block, though its lines were still checked. Returning here also
  // keeps times - 1 below from wrapping around.
  if (block.times == 0) {
    out.resize(block.first);
    return;
  }
  // An empty block has nothing to copy, however often it repeats.
  if (length == 0) return;
  // Dividing avoids a product that could overflow, and out never exceeds the limit, so the
  // subtraction cannot wrap. With 100 commands so far and 50 in the block, 199900 / 50 = 3998
  // further copies fit, so 3999 repeats pass.
  if (block.times - 1 > (kMaxScriptCommands - out.size()) / length)
    throw LineError(line, "the repeat from line " + std::to_string(block.line) + " makes more than " +
                              std::to_string(kMaxScriptCommands) + " commands");
  // The block is already there once, so times - 1 copies are added. Inner blocks were unrolled
  // before, so repeat 2 around repeat 3 around one tap gives 6 taps.
  out.reserve(out.size() + length * (block.times - 1));
  for (std::size_t copy = 1; copy < block.times; ++copy)
    for (std::size_t i = 0; i < length; ++i) out.push_back(out[block.first + i]);
}

}  // namespace

std::vector<ScriptCommand> ParseScript(const std::string& text) {
  std::vector<ScriptCommand> out;
  std::vector<OpenRepeat> repeats;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    // Counted before blank and comment lines are skipped, so numbers match the file.
    ++number;
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    ScriptCommand command{number, line, {}, {}};
    std::string rest = line;
    command.name = NextWord(rest);
    auto shape = Commands().find(command.name);
    if (shape == Commands().end())
      throw LineError(number, "unknown command '" + command.name + "'");
    const Shape& s = shape->second;
    while (command.args.size() < s.maxWords && !Trim(rest).empty()) command.args.push_back(NextWord(rest));
    if (s.freeText) {
      command.args.push_back(Trim(rest));
      rest.clear();
    }
    // back() has an element to return: entries that require text are all freeText ones, whose text
    // was pushed just above.
    bool tooFew = command.args.size() < s.minWords + (s.freeText ? 1 : 0) ||
                  (s.textRequired && command.args.back().empty());
    // Words left over mean too many arguments; free text has cleared rest already.
    if (tooFew || !Trim(rest).empty())
      throw LineError(number, "wrong arguments for '" + command.name + "': " + line);
    if (command.name == "repeat") {
      // out.size() is the index the block's first command will take.
      repeats.push_back({number, out.size(), RepeatCount(command)});
    } else if (command.name == "end") {
      if (repeats.empty()) throw LineError(number, "end without repeat");
      CloseRepeat(out, repeats.back(), number);
      repeats.pop_back();
    } else {
      if (out.size() == kMaxScriptCommands)
        throw LineError(number, "more than " + std::to_string(kMaxScriptCommands) + " commands");
      out.push_back(std::move(command));
    }
  }
  // With several blocks open, the innermost is named.
  if (!repeats.empty()) throw LineError(repeats.back().line, "repeat without end");
  return out;
}

std::vector<ScriptCommand> ReadScript(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ScriptError("cannot read script " + file.string());
  std::ostringstream text;
  // An empty file sets the fail bit of text, but str() is still empty and the script has no
  // commands.
  text << in.rdbuf();
  return ParseScript(text.str());
}

}  // namespace orvella
