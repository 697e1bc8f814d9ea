// The scenario runner as a program: its exit codes, its transcript and its
// script commands end to end against the demo content server.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/engine/temp_folder.h"
#include "tests/support/run_command.h"

namespace orvella {
namespace {

// The -1 stays in exitCode until RunScript stores the program's own result, and no test here
// expects it, so it can't pass for a real exit.
struct SimRun {
  int exitCode = -1;
  std::string output;  // standard output and error together
};

class OrvellaSim : public ::testing::Test {
 protected:
  TempFolder folder;

  // Runs the built program as a child process and waits for its exit code. The options are pasted
  // in as they stand before the script's path, so one string can carry several. The 2>&1 puts
  // error messages into the same output, so a test finds its text whichever stream carried it. A
  // second call in one test overwrites script.sim.
  SimRun RunScript(const std::string& script, const std::string& options = "") {
    auto file = folder.path() / "script.sim";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program opens it.
    std::ofstream(file) << script;
    std::string command = std::string(ORVELLA_BINARY_DIR) + "/orvella-sim " + options + " " + file.string() + " 2>&1";
    SimRun run;
    run.exitCode = testing::RunCommand(command, run.output);
    return run;
  }
};

TEST_F(OrvellaSim, TranscriptAndPassingExpectations) {
  auto transcript = folder.path() / "out.txt";
  // At --fps 10 a frame lasts 0.1 s, so what the first frame after the start logs is stamped
  // 0.100, while the preference and the scene load are stamped 0.000. The scene load counts once
  // before the mark and no longer after it, although it is still in the transcript.
  SimRun run = RunScript(
      "pref LANGUAGE ITA\n"
      "start Main\n"
      "wait 1\n"
      "expect scene load Main\n"
      "expect prefs LANGUAGE=ITA\n"
      "expect-not log no such line\n"
      "expect-no-file Quiv1/Orvella/poster.mp4\n"
      "expect-count 1 scene load Main\n"
      "mark\n"
      "expect-not scene load Main\n"
      "expect-count 0 prefs LANGUAGE=ITA\n",
      "--fps 10 --transcript " + transcript.string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("0.000 prefs LANGUAGE=ITA\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("0.000 scene load Main\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("0.100 log Cloud Reco initialized successfully.\n"), std::string::npos) << run.output;
  // The --transcript file is checked on its own, by its first line. The preference is set before
  // start, so its line comes ahead of the scene load.
  std::ifstream written(transcript);
  std::string first;
  std::getline(written, first);
  EXPECT_EQ(first, "0.000 prefs LANGUAGE=ITA");
}

// An expectation that does not hold ends the run with 1; a script or an option the runner can't
// accept ends it with 2. Each script case also checks the message, so a run that fails for another
// reason doesn't pass.
TEST_F(OrvellaSim, ExitCodes) {
  struct Case {
    const char* script;
    int exitCode;
    const char* said;
  };
  const Case cases[] = {
      {"start Main\nexpect log never written\nexpect log neither\n", 1,
       "expectation failed at line 2: expect log never written"},
      {"start Main\nteleport\n", 2, "line 2: unknown command 'teleport'"},
      {"wait 1\n", 2, "the app has not started yet"},
      {"start Nowhere\n", 2, "no scene named 'Nowhere'"},
      {"start Main\nnetwork satellite\n", 2, "network takes none, wifi or mobile"},
      {"start Main\nrecognize a b missing.xml\n", 2, "cannot read metadata file"},
      {"start Main\nupdate-error NOT_A_CODE\n", 2, "unknown update error 'NOT_A_CODE'"},
      {"start Main\nframes 2.5\n", 2, "frames takes a whole number, not '2.5'"},
      {"start Main\nwait inf\n", 2, "not a number 'inf'"},
      {"start Main\nwait 1\nexpect-count 2 scene load Main\n", 1,
       "expectation failed at line 3: expect-count 2 scene load Main"},
      {"start Main\nmark\nexpect scene load Main\n", 1, "expectation failed at line 3"},
      {"start Main\nexpect-count 1.5 scene load\n", 2, "expect-count takes a whole number, not '1.5'"},
      {"start Main\nsilent-download /media/a.zip\n", 2, "line 2: silent-download comes before start"},
      {"silent-download media/a.zip\nstart Main\n", 2, "silent-download takes a served path beginning with /"},
      {"silent-download /a.zip\nsilent-download /b.zip\n", 2, "line 2: only one silent-download"},
  };
  for (const auto& c : cases) {
    SimRun run = RunScript(c.script);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.script << run.output;
    EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
  }
  // Bad options give 2 as well, even with a script that is fine. "30x" is refused although it
  // begins with a number.
  EXPECT_EQ(RunScript("start Main\n", "--fps 0").exitCode, 2);
  EXPECT_EQ(RunScript("start Main\n", "--fps 30x").exitCode, 2);
  EXPECT_EQ(RunScript("start Main\n", "--content /no/such/folder").exitCode, 2);
  std::ofstream(folder.path() / "given.toml") << "base_url = \"https://127.0.0.1:1\"\n";
  // This script has silent-download in its proper place before start, so the refusal comes from
  // --config alone.
  SimRun given = RunScript("silent-download /a.zip\nstart Main\n", "--config " + (folder.path() / "given.toml").string());
  EXPECT_EQ(given.exitCode, 2);
  EXPECT_NE(given.output.find("silent-download needs the configuration the runner writes"), std::string::npos)
      << given.output;
}

TEST_F(OrvellaSim, InitErrorBeforeStartShowsThePanel) {
  SimRun run = RunScript(
      "init-error INIT_ERROR_SERVICE_NOT_AVAILABLE\n"
      "start Main\n"
      "frames 2\n"
      "expect log Cloud Reco initialization error: INIT_ERROR_SERVICE_NOT_AVAILABLE\n"
      "expect show cloudErrorHolder/cloudErrorCanvas\n"
      "expect-not ar start\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(OrvellaSim, MemoryReadingsAtStartEachMarkAndEnd) {
  SimRun run = RunScript(
      "start Main\n"
      "repeat 2\n"
      "wait 1\n"
      "mark\n"
      "end\n"
      "expect-count 0 scene load Main\n",
      "--memory");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  for (const char* when : {" KiB at start, 0.000 s\n", " KiB at mark on line 4, 1.000 s\n",
                           " KiB at mark on line 4, 2.000 s\n", " KiB at end, 2.000 s\n"})
    EXPECT_NE(run.output.find(when), std::string::npos) << when << run.output;
  // Without --memory the same kind of script prints no reading, even at a mark.
  EXPECT_EQ(RunScript("start Main\nmark\n").output.find("resident memory"), std::string::npos);
}

}  // namespace
}  // namespace orvella
