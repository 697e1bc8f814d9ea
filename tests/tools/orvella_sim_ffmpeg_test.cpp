// The runner as a program on FFmpeg's media: a poster's downloaded archive
// holds a real clip, which plays on the target with no error, and the
// snapshot shows its decoded frame, the same picture on every run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/private_storage.h"
#include "platform/engine/temp_folder.h"
#include "tests/platform/media/ffmpeg/numbered_clip.h"
#include "tests/support/run_command.h"
#include "tests/support/zip_writer.h"

namespace orvella {
namespace {

namespace fs = std::filesystem;

constexpr const char* kScript =
    "start Main\n"
    "wait 1\n"
    "recognize poster uid-poster targets/video.xml\n"
    "frames 2\n"
    "track detected\n"
    "wait 1\n"
    "answer yes\n"
    "wait 5\n"
    "expect video targetTemplate2D/m_srcVideo play\n"
    "expect-not video targetTemplate2D/m_srcVideo error\n"
    "wait 0.5\n"
    "snapshot shown.png\n";

class OrvellaSimOnFfmpeg : public ::testing::Test {
 protected:
  OrvellaSimOnFfmpeg() {
    const fs::path source(ORVELLA_SOURCE_DIR);
    fs::copy(source / "demo" / "content", content, fs::copy_options::recursive);
    const fs::path clip = folder.path() / "poster.mp4";
    testing::WriteNumberedClip(clip, 10, 10);
    std::string bytes;
    PrivateStorage::ReadFile(clip, bytes);
    WriteZipArchive(content / "media" / "targets" / "poster" / "poster.zip", {{"poster.mp4", bytes}});
    fs::create_directories(folder.path() / "targets");
    fs::copy_file(source / "tests" / "scenarios" / "targets" / "video.xml", folder.path() / "targets" / "video.xml");
    std::ofstream(folder.path() / "script.sim") << kScript;
  }

  // The exit code of a run with `media`, its snapshot in `out`.
  int Run(const std::string& media, const fs::path& out, std::string& output) {
    fs::create_directories(out);
    const std::string command = std::string(ORVELLA_BINARY_DIR) + "/orvella-sim --media " + media + " --content " +
                                content.string() + " --snapshots " + out.string() + " " +
                                (folder.path() / "script.sim").string() + " 2>&1";
    return testing::RunCommand(command, output);
  }

  static std::string Bytes(const fs::path& file) {
    std::string bytes;
    EXPECT_TRUE(PrivateStorage::ReadFile(file, bytes)) << file;
    return bytes;
  }

  TempFolder folder;
  const fs::path content = folder.path() / "content";
};

TEST_F(OrvellaSimOnFfmpeg, ADownloadedClipPlaysAndItsFrameIsInTheSnapshotAlike) {
  std::string first, second, simulated;
  ASSERT_EQ(Run("ffmpeg", folder.path() / "first", first), 0) << first;
  ASSERT_EQ(Run("ffmpeg", folder.path() / "second", second), 0) << second;
  EXPECT_EQ(Bytes(folder.path() / "first" / "shown.png"), Bytes(folder.path() / "second" / "shown.png"))
      << "the frame on show depends on the virtual clock only";
  // The simulated media stack plays the same clip without reading it: only
  // the frame differs.
  ASSERT_EQ(Run("simulated", folder.path() / "simulated", simulated), 0) << simulated;
  EXPECT_NE(Bytes(folder.path() / "first" / "shown.png"), Bytes(folder.path() / "simulated" / "shown.png"));
}

}  // namespace
}  // namespace orvella
