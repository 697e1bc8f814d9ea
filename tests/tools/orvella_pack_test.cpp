/*
 * Runs the pack tool's commands inside the test process and checks their exit codes, their output
 * and the files they leave. Pack hands the arguments to RunPackCommand with string streams for
 * output and errors. The fixture writes a small valid source folder, and tests then overwrite
 * single files to break or replace them. Commands are chained, so a bundle that was built is
 * judged by the tool's own check. The codes expected are 0 for success, 1 for faulty input and 2
 * for bad use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/temp_folder.h"
#include "platform/render/png_file.h"
#include "tests/platform/bundle/bundle_fixture.h"
#include "tools/pack/pack_command_line.h"

namespace orvella {
namespace {

namespace fs = std::filesystem;

struct PackRun {
  int code;
  std::string out, err;
};

// Callers mix words and paths in one list, which works because a path converts to std::string by
// itself where native paths are narrow text, as on Linux.
PackRun Pack(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = RunPackCommand(args, out, err);
  return {code, out.str(), err.str()};
}

// Opening the stream empties an existing file, so a second call replaces it. The stream is a
// temporary, closed at the end of the statement, so the next command reads the complete file.
void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

class OrvellaPack : public ::testing::Test {
 protected:
  // Declared first because the two paths below are built from it, and members are initialized in
  // order of declaration.
  TempFolder folder;
  fs::path source = folder.path() / "src";
  // Only named here; the file appears when a test builds or writes it.
  fs::path bundle = folder.path() / "boat.bundle";

  void SetUp() override {
    fs::create_directory(source);
    Write(source / "manifest.json", R"({"format": 1, "assets": ["Boat", "Buoy"]})");
    Write(source / "Boat.json", R"({"children": [{"name": "Hull", "mesh": "hull.glb"}]})");
    // An empty object is enough for an asset.
    Write(source / "Buoy.json", R"({})");
    Write(source / "hull.glb", testing::TriangleGlb());
    Write(source / "horn.wav", testing::TinyWav());
  }
};

TEST_F(OrvellaPack, BuildsABundleThatChecksAndListsItsAssetsInOrder) {
  const PackRun built = Pack({"bundle", "build", source, bundle});
  ASSERT_EQ(built.code, 0) << built.err;
  const PackRun checked = Pack({"bundle", "check", bundle});
  EXPECT_EQ(checked.code, 0) << checked.err;
  EXPECT_NE(checked.out.find("ok, 2 assets"), std::string::npos) << checked.out;
  const PackRun listed = Pack({"bundle", "list", bundle});
  EXPECT_EQ(listed.code, 0);
  EXPECT_EQ(listed.out, "Boat\nBuoy\n");
}

TEST_F(OrvellaPack, AFaultySourceFailsWithItsPlaceAndLeavesNoBundle) {
  Write(source / "Boat.json", R"({"components": [{"class": "Sail"}]})");
  const PackRun built = Pack({"bundle", "build", source, bundle});
  EXPECT_EQ(built.code, 1);
  // The description gives its outermost object no name, and the message calls it "Boat" like its
  // asset.
  EXPECT_NE(built.err.find("asset \"Boat\", object \"Boat\": unknown component class \"Sail\""), std::string::npos)
      << built.err;
  EXPECT_FALSE(fs::exists(bundle));
  // The bundle would have been written in this folder, so a leftover temporary file would be here
  // too.
  for (const auto& entry : fs::directory_iterator(folder.path()))
    EXPECT_NE(entry.path().extension(), ".part") << "no half-written bundle is left";

  // The text begins with the letters "PK", as zip files do, so the check has to look further than
  // those to refuse it.
  Write(bundle, "PK not really");
  const PackRun checked = Pack({"bundle", "check", bundle});
  EXPECT_EQ(checked.code, 1);
  EXPECT_NE(checked.err.find("not a zip archive"), std::string::npos) << checked.err;
}

TEST_F(OrvellaPack, MetaCheckPrintsEachRecordWithTheAppsReader) {
  const fs::path xml = folder.path() / "target.xml";
  // The three leading bytes are the UTF-8 byte order mark, which the reader has to accept before
  // the XML declaration.
  Write(xml, "\xEF\xBB\xBF<?xml version=\"1.0\"?><cloudMarker><markers>"
             "<marker id=\"3D\"><assetBundleFileName>boat</assetBundleFileName></marker>"
             "<marker id=\"3D3D\"><assetBundleFileName1>day</assetBundleFileName1></marker>"
             "</markers></cloudMarker>");
  const PackRun run = Pack({"meta", "check", xml});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("record 1: 3D\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("  assetBundleFileName: \"boat\"\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("record 2: 3D3D\n"), std::string::npos);
  EXPECT_NE(run.out.find("  assetBundleFileName1: \"day\"\n"), std::string::npos) << "two-model fields for 3D3D";
  // A field missing from the XML is printed as absent, which keeps it apart from one present with
  // an empty text.
  EXPECT_NE(run.out.find("  urlZipFileName: (absent)\n"), std::string::npos);

  // This is well-formed XML, so the refusal is about the wrong root element rather than about
  // syntax.
  Write(xml, "\xEF\xBB\xBF<?xml version=\"1.0\"?><other/>");
  const PackRun refused = Pack({"meta", "check", xml});
  EXPECT_EQ(refused.code, 1);
  EXPECT_FALSE(refused.err.empty());
}

TEST_F(OrvellaPack, ModelAndSoundCommandsMakeFilesTheBundleTakes) {
  const fs::path model = folder.path() / "mast.json", sound = folder.path() / "bell.json";
  // The texture is read from beside the description, wherever the pack runs.
  WritePng(Picture{1, 1, {200, 100, 50, 255}}, folder.path() / "wood.png");
  Write(model, R"({"colour": [0.5, 0.3, 0.1], "texture": "wood.png", "boxes": [{"size": [0.1, 2, 0.1]}]})");
  Write(sound, R"({"sampleRate": 8000, "notes": [{"hz": 880, "seconds": 0.25}]})");
  // Both outputs replace files that SetUp put in the source folder, so the build below packs the
  // newly made ones.
  ASSERT_EQ(Pack({"model", model, source / "hull.glb"}).code, 0);
  ASSERT_EQ(Pack({"sound", sound, source / "horn.wav"}).code, 0);
  const PackRun built = Pack({"bundle", "build", source, bundle});
  ASSERT_EQ(built.code, 0) << built.err;
  EXPECT_EQ(Pack({"bundle", "check", bundle}).code, 0) << "the made mesh and sound pass the app's checks";

  Write(model, R"({"boxes": [{"size": [1, 1]}]})");
  const PackRun refused = Pack({"model", model, folder.path() / "bad.glb"});
  EXPECT_EQ(refused.code, 1);
  // The whole text is compared: the path of the description, then the fault with its box, then a
  // line end.
  EXPECT_EQ(refused.err, model.string() + ": box 1: size is not 3 numbers\n");
  EXPECT_FALSE(fs::exists(folder.path() / "bad.glb"));
  // A missing input gives 1 and not 2, because the command line itself was correct.
  EXPECT_EQ(Pack({"sound", folder.path() / "missing.json", folder.path() / "x.wav"}).code, 1);
}

// The faults are missing words, an unknown command or action, and one argument too many. The named
// files play no part: the code is 2 rather than 1, so the use is judged first.
TEST(OrvellaPackUse, BadUseExitsTwoWithTheUsage) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {}, {"bundle"}, {"bundle", "build", "only-source"}, {"bundle", "check"}, {"meta", "list", "x.xml"}, {"video"},
           {"model", "only.json"}, {"sound", "a.json", "b.wav", "c"}}) {
    const PackRun run = Pack(args);
    // The list may be empty, so the whole of it is printed as the label instead of its first word.
    EXPECT_EQ(run.code, 2) << ::testing::PrintToString(args);
    EXPECT_NE(run.err.find("usage:"), std::string::npos);
  }
}

}  // namespace
}  // namespace orvella
