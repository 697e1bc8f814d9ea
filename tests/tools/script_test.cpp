/*
 * Checks how ParseScript turns script text into a flat list of commands that carry a name,
 * arguments and their source line. Good scripts are compared with the expected commands; faulty
 * ones must throw a ScriptError that tells the line and the problem. Repeat blocks do not show up
 * in the result: their commands stand there as often as they run, under a limit on the number of
 * commands.
 */
#include <gtest/gtest.h>

#include "tools/sim/script.h"

namespace orvella {
namespace {

TEST(Script, CommandsCommentsAndFreeText) {
  auto script = ParseScript(
      "# a visit\n"
      "\n"
      "start Main\n"
      "  wait 1.5  \n"
      "pref LANGUAGE  ITA two words \n"
      "pref EMPTY\n"
      "expect log TARGETNAME: poster \"quoted\"\n"
      "page idButton=goToAR&x=%20y\n"
      "page-error -1009 The Internet connection appears to be offline.\n"
      "recognize poster uid-1 targets/video.xml\n"
      "mark\n"
      "expect-count 2 log Marker numero 1\n");
  ASSERT_EQ(script.size(), 10u);
  EXPECT_EQ(script[0].name, "start");
  EXPECT_EQ(script[0].args, (std::vector<std::string>{"Main"}));
  EXPECT_EQ(script[0].line, 3);
  EXPECT_EQ(script[1].args, (std::vector<std::string>{"1.5"}));
  // The last argument of pref takes the rest of the line with its inner spaces; the spaces around
  // it are dropped.
  EXPECT_EQ(script[2].args, (std::vector<std::string>{"LANGUAGE", "ITA two words"}));
  // A missing value becomes an empty string, so pref still has two arguments.
  EXPECT_EQ(script[3].args, (std::vector<std::string>{"EMPTY", ""}));
  EXPECT_EQ(script[4].args, (std::vector<std::string>{"log", "TARGETNAME: poster \"quoted\""}));
  EXPECT_EQ(script[5].args, (std::vector<std::string>{"idButton=goToAR&x=%20y"}));
  EXPECT_EQ(script[6].args,
            (std::vector<std::string>{"-1009", "The Internet connection appears to be offline."}));
  EXPECT_EQ(script[7].args, (std::vector<std::string>{"poster", "uid-1", "targets/video.xml"}));
  EXPECT_EQ(script[8].name, "mark");
  EXPECT_TRUE(script[8].args.empty());
  EXPECT_EQ(script[9].args, (std::vector<std::string>{"2", "log", "Marker numero 1"}));
}

TEST(Script, BadLinesNameTheirLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"start\nfly away\n", "line 2: unknown command 'fly'"},
      {"wait\n", "line 1: wrong arguments for 'wait'"},
      {"wait 1 2\n", "line 1: wrong arguments for 'wait'"},
      {"recognize a b\n", "line 1: wrong arguments for 'recognize'"},
      {"expect log\n", "line 1: wrong arguments for 'expect'"},
      {"page\n", "line 1: wrong arguments for 'page'"},
      {"mark here\n", "line 1: wrong arguments for 'mark'"},
      {"expect-count 2 log\n", "line 1: wrong arguments for 'expect-count'"},
      {"expect-count 2\n", "line 1: wrong arguments for 'expect-count'"},
      {"silent-download\n", "line 1: wrong arguments for 'silent-download'"},
      {"repeat\n", "line 1: wrong arguments for 'repeat'"},
      {"repeat 2\nmark\nend now\n", "line 3: wrong arguments for 'end'"},
      {"repeat -1\nend\n", "line 1: repeat takes a whole number, not '-1'"},
      {"repeat 2.5\nend\n", "line 1: repeat takes a whole number, not '2.5'"},
      {"repeat 99999999999999999999999\nend\n", "line 1: repeat takes a whole number"},
      {"mark\nend\n", "line 2: end without repeat"},
      {"repeat 2\nrepeat 3\nmark\nend\n", "line 1: repeat without end"},
      {"repeat 200001\nmark\nend\n", "line 3: the repeat from line 1 makes more than 200000 commands"},
      {"repeat 1000\nrepeat 1000\nmark\nend\nend\n", "line 5: the repeat from line 1 makes more than 200000"},
  };
  for (const auto& c : cases) {
    try {
      ParseScript(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ScriptError& e) {
      // A part of the message is enough, so a case may give just its start.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(Script, RepeatBlocksUnrollInPlace) {
  auto script = ParseScript(
      "start Main\n"
      "repeat 2\n"
      "  recognize poster uid-1 targets/video.xml\n"
      "  repeat 3\n"
      "    frames 1\n"
      "  end\n"
      "  # a comment inside\n"
      "  expect log Marker\n"
      "end\n"
      "repeat 0\n"
      "  expect log never\n"
      "end\n"
      "repeat 111111111111111\n"  // an empty block, however often, is nothing at once
      "end\n"
      "mark\n");
  std::vector<std::pair<std::string, int>> commands;
  // An unrolled command keeps the line it was written on, so its copies carry equal numbers.
  for (const auto& c : script) commands.emplace_back(c.name, c.line);
  const std::vector<std::pair<std::string, int>> unrolled = {
      {"start", 1},  {"recognize", 3}, {"frames", 5}, {"frames", 5}, {"frames", 5}, {"expect", 8},
      {"recognize", 3}, {"frames", 5}, {"frames", 5}, {"frames", 5}, {"expect", 8}, {"mark", 15}};
  EXPECT_EQ(commands, unrolled);
  // Index 6 is the recognize of the second round, after start and the five commands of the first
  // round; the copy must have its arguments too.
  EXPECT_EQ(script[6].args, (std::vector<std::string>{"poster", "uid-1", "targets/video.xml"}));
}

TEST(Script, ARepeatMayFillTheCommandLimitExactly) {
  std::string text = "repeat " + std::to_string(kMaxScriptCommands) + "\nmark\nend\n";
  EXPECT_EQ(ParseScript(text).size(), kMaxScriptCommands);
  // One command before the block makes one more than the limit, so the limit holds for the whole
  // script and not per block.
  EXPECT_THROW(ParseScript("frames 1\n" + text), ScriptError);
}

}  // namespace
}  // namespace orvella
