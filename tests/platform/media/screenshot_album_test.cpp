/*
 * Tests the naming, timing and storing of screenshots on a test host whose local time is set by
 * hand. The fixture's component runs each save as a task, a stepped frame lets the task finish,
 * and a listener collects the saved paths. The tests compare those paths with the gallery's list
 * and read the files back from the host's storage.
 */
#include "platform/media/screenshot_album.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/private_storage.h"
#include "platform/engine/scene_object.h"
#include "tests/support/test_host.h"

namespace orvella::testing {
namespace {

// The stamp is hour, minute and second, then day, month and year. Hour 15 becomes 03, as hour 3
// does, and hour 0 becomes 12, so two times twelve hours apart on one day share a name.
TEST(ScreenshotFileName, ATwelveHourClockWithoutTheDayHalfAndATwoDigitYear) {
  const struct {
    LocalTime at;
    const char* type;
    const char* expected;
  } cases[] = {
      {{2024, 3, 7, 15, 5, 9}, "jpg", "Screenshot_03-05-09_07-03-24.jpg"},
      {{2024, 3, 7, 3, 5, 9}, "jpg", "Screenshot_03-05-09_07-03-24.jpg"},
      {{2031, 12, 31, 0, 0, 0}, "jpg", "Screenshot_12-00-00_31-12-31.jpg"},
      {{2024, 1, 2, 12, 59, 59}, "jpg", "Screenshot_12-59-59_02-01-24.jpg"},
      {{2024, 1, 2, 23, 1, 2}, "png", "Screenshot_11-01-02_02-01-24.png"},
  };
  for (const auto& c : cases) EXPECT_EQ(ScreenshotFileName("Screenshot", c.at, c.type), c.expected);
}

class ScreenshotAlbum : public ::testing::Test {
 protected:
  ScreenshotAlbum() {
    host.LoadScene([this](Scene& scene) { owner = &scene.CreateObject("Owner").Add<Component>(); });
    ScreenshotSavedListeners(host.world()).Add([this](const std::string& path) { saved.push_back(path); });
    host.capture().SetLocalTime({2024, 3, 7, 15, 5, 9});
  }

  // Starts a save and runs the frame it ends in.
  void Save(ScreenshotRequest request) {
    // The picture is taken at the end of a frame, so the step must follow before a test looks at
    // what was saved.
    owner->StartTask(SaveScreenshot(host.world(), std::move(request)));
    host.Step();
  }

  TestHost host;
  Component* owner = nullptr;
  std::vector<std::string> saved;
};

TEST_F(ScreenshotAlbum, TheWholeScreenBecomesAJpegInTheAlbumHandedToTheGalleryAndSaved) {
  Save({"Screenshot", "Orvella", "jpg"});
  const std::string file = (host.storage() / "Orvella" / "Screenshot_03-05-09_07-03-24.jpg").string();
  ASSERT_EQ(saved, std::vector<std::string>{file});
  EXPECT_EQ(host.capture().gallery(), std::vector<std::string>{file});
  EXPECT_EQ(host.world().journal().Texts("gallery"), std::vector<std::string>{file});
  std::string bytes;
  ASSERT_TRUE(PrivateStorage::ReadFile(file, bytes));
  EXPECT_EQ(bytes.substr(0, 3), "\xFF\xD8\xFF");  // a JPEG
  const Picture photo = DecodePicture(bytes);
  EXPECT_EQ(photo.width, 1080);
  EXPECT_EQ(photo.height, 1920);
}

TEST_F(ScreenshotAlbum, ThePictureIsTakenAtTheEndOfTheFrameAtThatMomentsLocalTime) {
  owner->StartTask(SaveScreenshot(host.world(), {"Screenshot", "Orvella", "png"}));
  EXPECT_TRUE(saved.empty());
  host.Advance(2);  // the frame the task waits in moves the clock on
  ASSERT_EQ(saved.size(), 1u);
  // The stamp still reads 03-05-09, the 15:05:09 the fixture set, although the clock has moved on
  // by now.
  EXPECT_EQ(std::filesystem::path(saved[0]).filename(), "Screenshot_03-05-09_07-03-24.png");
  std::string bytes;
  ASSERT_TRUE(PrivateStorage::ReadFile(saved[0], bytes));
  // A PNG's signature opens with the byte 0x89, so its letters begin at index 1.
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
}

TEST_F(ScreenshotAlbum, AnAlbumOutsideThePrivateStorageOrAFailedWriteSavesNothing) {
  for (const char* album : {"..", "../elsewhere", ""}) {
    SCOPED_TRACE(album);
    Save({"Screenshot", album, "jpg"});
    EXPECT_TRUE(host.world().log().Contains("Screenshot not saved"));
  }
  // A file where the album folder should be.
  PrivateStorage::WriteFileAtomically(host.storage() / "Taken", "not a folder");
  // This album's path stays inside the storage, so here it is the write that fails and not the
  // check on the path.
  Save({"Screenshot", "Taken", "jpg"});
  EXPECT_TRUE(saved.empty());
  EXPECT_TRUE(host.capture().gallery().empty());
  // This is where "../elsewhere" would have led: a sibling of the storage folder.
  EXPECT_FALSE(std::filesystem::exists(host.storage().parent_path() / "elsewhere"));
}

TEST_F(ScreenshotAlbum, APlainCaptureIsAPngInTheStorageFolderAndNothingElse) {
  owner->StartTask(CaptureScreenToFile(host.world(), "screenshot.png"));
  host.Step();
  std::string bytes;
  ASSERT_TRUE(PrivateStorage::ReadFile(host.storage() / "screenshot.png", bytes));
  EXPECT_EQ(DecodePicture(bytes).width, 1080);
  EXPECT_TRUE(saved.empty());
  EXPECT_TRUE(host.capture().gallery().empty());

  // A name that climbs out of the storage folder is refused and logged.
  owner->StartTask(CaptureScreenToFile(host.world(), "../screenshot.png"));
  host.Step();
  EXPECT_TRUE(host.world().log().Contains("Screen capture not saved"));
}

}  // namespace
}  // namespace orvella::testing
