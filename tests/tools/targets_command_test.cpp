/*
 * Runs the targets command on small content folders made in a temporary place, and checks its exit
 * codes, its output and the index file. The fixture writes three target folders; the tests then
 * build the index, check it against the folders or query it with a camera frame, and build has to
 * come before a query or a successful check. A last test works on the demo pack instead: it builds
 * the index there and matches warped views of its pictures against the features.
 */
#include "tools/pack/target_commands.h"

#include "platform/ar/vision/quality_score.h"
#include "platform/ar/vision/target_matcher.h"

#include <gtest/gtest.h>

#include <fstream>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgcodecs.hpp>
#include <sstream>

#include "platform/engine/temp_folder.h"
#include "tools/dataset/made_picture.h"
#include "tools/dataset/warped_frame.h"

namespace orvella {
namespace {

const cv::Size kFrame(640, 480);

// std::ofstream creates no folders, so the parents are made first. Binary mode keeps the line ends
// as given.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

class TargetsCommand : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { cv::setNumThreads(1); }

  // gtest constructs the fixture anew for each test, so a test may change these folders without
  // affecting the next. The fog is the picture expected to be hard to recognise, and it also
  // covers the .jpg image name.
  TargetsCommand() {
    AddTarget("castle", dataset::MadePicture(cv::Size(360, 480), 31), "id = \"c-1\"\nwidth = 0.21\n");
    AddTarget("fountain", dataset::MadePicture(cv::Size(500, 350), 32), "id = \"f-2\"\nwidth = 0.5\n");
    AddTarget("fog", dataset::PlainPicture(cv::Size(300, 300), 33), "id = \"g-3\"\nwidth = 0.1\n", ".jpg");
  }

  // Lays out a folder with the three files a build needs. The picture may be an entry of pictures_
  // itself: the last line then assigns that entry to itself, which changes nothing.
  void AddTarget(const std::string& name, const cv::Mat& picture, const std::string& settings,
                 const std::string& kind = ".png") {
    const auto folder = content() / "targets" / name;
    std::filesystem::create_directories(folder);
    cv::imwrite((folder / ("image" + kind)).string(), picture);
    Write(folder / "metadata.xml", "<metadata><name>" + name + "</name></metadata>");
    Write(folder / "target.toml", settings);
    pictures_[name] = picture;
  }

  // Clears both streams first, so out_ and err_ hold the text of the last command alone. In these
  // tests the result is 0 for success, 1 for a command that failed or found no target, and 2 for a
  // missing argument.
  int Run(const std::vector<std::string>& args) {
    out_.str("");
    err_.str("");
    return RunTargetsCommand(args, out_, err_);
  }

  std::filesystem::path content() const { return temp_.path() / "content"; }
  // Reuses one file name, so a second call overwrites the first frame.
  std::string Frame(const cv::Mat& image) {
    const auto file = temp_.path() / "frame.jpg";
    cv::imwrite(file.string(), image);
    return file.string();
  }

  TempFolder temp_;
  std::map<std::string, cv::Mat> pictures_;
  std::ostringstream out_, err_;
};

TEST_F(TargetsCommand, BuildScoresEveryTargetAndMarksTheHardOnes) {
  // Gives the text from the target's name to the end of the line, or an empty string if the name
  // is missing. An empty string holds no "hard" either, so the posters' lines are first checked to
  // exist.
  const auto lineOf = [](const std::string& out, const std::string& name) {
    const auto at = out.find(name + ": quality ");
    return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
  };
  ASSERT_EQ(Run({"build", content().string()}), 0) << err_.str();
  EXPECT_TRUE(std::filesystem::exists(content() / vision::kTargetIndexFile));
  // A braced list is evaluated from left to right, so the build's output is copied before the
  // check runs and clears out_. Both outputs must carry the same marks.
  for (const std::string& out : {out_.str(), (Run({"check", content().string()}), out_.str())}) {
    for (const char* poster : {"castle", "fountain"}) {
      EXPECT_NE(lineOf(out, poster), "") << out;
      EXPECT_EQ(lineOf(out, poster).find("hard"), std::string::npos) << out;
    }
    EXPECT_NE(lineOf(out, "fog").find("(hard to recognise)"), std::string::npos) << out;
  }
}

TEST_F(TargetsCommand, CheckFindsAnIndexThatNoLongerMatchesItsFolders) {
  EXPECT_EQ(Run({"check", content().string()}), 1);
  EXPECT_NE(err_.str().find("no index"), std::string::npos) << err_.str();
  ASSERT_EQ(Run({"build", content().string()}), 0);
  // The width alone changes, from 0.21 to 0.3, and that is enough to make the index stale.
  Write(content() / "targets" / "castle" / "target.toml", "id = \"c-1\"\nwidth = 0.3\n");
  EXPECT_EQ(Run({"check", content().string()}), 1);
  EXPECT_NE(err_.str().find("does not match"), std::string::npos) << err_.str();
}

TEST_F(TargetsCommand, QueryTellsTheTargetAndItsCornersOrNoTarget) {
  ASSERT_EQ(Run({"build", content().string()}), 0);
  const cv::Mat& fountain = pictures_["fountain"];
  const auto frame = dataset::WarpedFrame(
      fountain, dataset::ViewHomography(fountain.size(), kFrame, {0.8, -20, 25, 200, {-25, 10}}),
      dataset::MadePicture(kFrame, 34), kFrame);
  ASSERT_EQ(Run({"query", content().string(), Frame(frame.image)}), 0) << err_.str();
  std::istringstream lines(out_.str());
  std::string name;
  std::getline(lines, name);
  EXPECT_EQ(name, "fountain");
  // After the name come four x y pairs in the order of frame.corners; each corner may be up to 3
  // pixels off.
  for (int i = 0; i < 4; ++i) {
    cv::Point2f corner;
    ASSERT_TRUE(lines >> corner.x >> corner.y) << out_.str();
    EXPECT_LE(cv::norm(corner - frame.corners[i]), 3.0) << "corner " << i << "\n" << out_.str();
  }

  // A frame without a target is answered on out_, an unreadable file on err_, and the exit code is
  // 1 for both.
  EXPECT_EQ(Run({"query", content().string(), Frame(cv::Mat(kFrame, CV_8UC3, cv::Scalar::all(200)))}), 1);
  EXPECT_EQ(out_.str(), "no target\n");
  EXPECT_EQ(Run({"query", content().string(), (temp_.path() / "none.jpg").string()}), 1);
  EXPECT_NE(err_.str().find("cannot read"), std::string::npos);
}

TEST_F(TargetsCommand, BuildRefusesAFaultyTargetFolderAndWritesNoIndex) {
  const struct {
    const char* what;
    std::function<void(const std::filesystem::path&)> spoil;  // given targets/castle
    const char* told;
  } cases[] = {
      {"no picture", [](const auto& f) { std::filesystem::remove(f / "image.png"); }, "no image.png or image.jpg"},
      {"two pictures", [](const auto& f) { std::filesystem::copy_file(f / "image.png", f / "image.jpg"); },
       "both"},
      {"no metadata", [](const auto& f) { std::filesystem::remove(f / "metadata.xml"); }, "metadata.xml"},
      {"no settings", [](const auto& f) { std::filesystem::remove(f / "target.toml"); }, "target.toml"},
      {"settings not TOML", [](const auto& f) { Write(f / "target.toml", "id = "); }, "target.toml"},
      {"no id", [](const auto& f) { Write(f / "target.toml", "width = 0.2\n"); }, "id"},
      {"no width", [](const auto& f) { Write(f / "target.toml", "id = \"c-1\"\n"); }, "width"},
      {"width zero", [](const auto& f) { Write(f / "target.toml", "id = \"c-1\"\nwidth = 0\n"); }, "width"},
      {"id taken", [](const auto& f) { Write(f / "target.toml", "id = \"f-2\"\nwidth = 0.2\n"); }, "already"},
      {"picture not a picture", [](const auto& f) { Write(f / "image.png", "not a png"); }, "cannot read"},
  };
  for (const auto& c : cases) {
    // Starting from an empty content folder removes the previous case's fault and any index, so
    // the spoiled castle is the one fault in the build.
    std::filesystem::remove_all(content());
    AddTarget("castle", pictures_["castle"], "id = \"c-1\"\nwidth = 0.21\n");
    AddTarget("fountain", pictures_["fountain"], "id = \"f-2\"\nwidth = 0.5\n");
    c.spoil(content() / "targets" / "castle");
    EXPECT_EQ(Run({"build", content().string()}), 1) << c.what;
    EXPECT_NE(err_.str().find(c.told), std::string::npos) << c.what << ": " << err_.str();
    // One faulty folder stops the whole index, although fountain is still complete.
    EXPECT_FALSE(std::filesystem::exists(content() / vision::kTargetIndexFile)) << c.what;
  }
  std::filesystem::remove_all(content() / "targets");
  EXPECT_EQ(Run({"build", content().string()}), 1);
  EXPECT_NE(err_.str().find("no targets folder"), std::string::npos);
  EXPECT_EQ(Run({"build"}), 2);
}

// The demo pack's targets: each folder builds, and each picture not marked
// hard to recognise is named when a camera sees it.
TEST(DemoTargetDatabase, EachTargetIsRecognisedInAView) {
  cv::setNumThreads(1);
  const auto content = std::filesystem::path(ORVELLA_SOURCE_DIR) / "demo" / "content";
  auto targets = BuildTargetIndex(content);
  ASSERT_FALSE(targets.empty());
  std::vector<cv::Mat> pictures;
  std::vector<vision::FeatureSet> features;
  // pictures, features and targets share one order. Moving the features out leaves the names and
  // qualities in targets for the loop below.
  for (auto& t : targets) {
    pictures.push_back(cv::imread((content / "targets" / t.name / t.imageFile).string(), cv::IMREAD_COLOR));
    features.push_back(std::move(t.features));
  }
  const vision::TargetMatcher matcher(std::move(features));
  const cv::Mat background = dataset::MadePicture(kFrame, 35);
  for (std::size_t i = 0; i < targets.size(); ++i) {
    if (targets[i].quality < vision::kHardToRecognise) continue;
    const auto frame = dataset::WarpedFrame(
        pictures[i], dataset::ViewHomography(pictures[i].size(), kFrame, {0.8, 10, 20, 30, {}}), background, kFrame);
    const auto seen = matcher.Find(vision::DetectFeatures(frame.image));
    ASSERT_TRUE(seen) << targets[i].name << " quality " << targets[i].quality;
    // reference is a place in the list given to the matcher, and so also the place in targets.
    EXPECT_EQ(targets[seen->reference].name, targets[i].name);
  }
}

}  // namespace
}  // namespace orvella
