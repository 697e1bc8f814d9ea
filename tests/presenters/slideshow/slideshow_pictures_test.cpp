// Where a slideshow's pictures live and which files of its folder are its
// pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/journal.h"
#include "platform/engine/log.h"
#include "platform/engine/temp_folder.h"
#include "platform/ui/sprite.h"
#include "presenters/slideshow/slideshow_pictures.h"
#include "tests/presenters/slideshow/slideshow_scene.h"

namespace orvella {
namespace {

namespace fs = std::filesystem;

// The folder is what follows the last slash, with each ".zip" cut out wherever it stands:
// "summer.zipper.zip" becomes "summerper". If nothing, "." or ".." remains, the result is no
// folder, since such a name would mean the media folder itself or its parent. An address without a
// slash gives none either.
TEST(SlideshowPictures, TheFolderIsTheArchiveNameWithoutZipAndNeverLeavesTheMediaFolder) {
  struct Case {
    const char* address;
    std::optional<std::string> folder;
  };
  const Case cases[] = {
      {"https://cdn/albums/summer.zip", "/summer"},
      {"https://cdn/summer.zip.zip", "/summer"},
      {"https://cdn/summer", "/summer"},
      {"https://cdn/summer.zipper.zip", "/summerper"},
      {"https://cdn/.zip", std::nullopt},
      {"https://cdn/..zip", std::nullopt},
      {"https://cdn/...zip", std::nullopt},
      {"https://cdn/", std::nullopt},
      {"summer.zip", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(UnzippedFolderName(c.address), c.folder);
    const std::optional<fs::path> folder = SlideshowFolder("/data", c.address);
    EXPECT_EQ(folder.has_value(), c.folder.has_value());
    // A failed EXPECT lets the loop run on, so both optionals are tested before they are
    // dereferenced.
    if (folder && c.folder) {
      EXPECT_EQ(*folder, fs::path("/data/Quiv1/Orvella" + *c.folder));
    }
  }
}

class SlideshowFolderFiles : public ::testing::Test {
 protected:
  // Parent folders are made first, so a name such as "sub/inside.png" works. The temporary stream
  // closes at the end of its statement, which puts the bytes on disk before the next listing.
  void Write(const std::string& name, const std::string& bytes) {
    fs::create_directories((folder.path() / name).parent_path());
    std::ofstream(folder.path() / name, std::ios::binary) << bytes;
  }
  // Names are kept in the order the listing returns them, so comparing the result also checks the
  // sorting.
  std::vector<std::string> Listed() {
    std::vector<std::string> names;
    for (const fs::path& file : ListSlideshowPictures(folder.path())) names.push_back(file.filename().string());
    return names;
  }

  TempFolder folder;
  Journal journal;
  // The log is built on the journal, so the journal has to be declared before it.
  Log log{journal};
};

TEST_F(SlideshowFolderFiles, OnlyLowerCasePngFilesAtTheTopCountInByteOrderOfTheirNames) {
  // Both "B.png" and "b.png" are written, so the temporary folder must be on a case-sensitive file
  // system. In byte order the capital B comes before the small a.
  for (const char* name : {"b.png", "a.png", "B.png", "upper.PNG", "mixed.Png", "notes.txt", "album.zip",
                           "sub/inside.png", "png"})
    Write(name, "bytes");
  // A folder and a symbolic link can also have names ending in .png; neither counts as a picture.
  fs::create_directories(folder.path() / "folder.png");
  fs::create_symlink(folder.path() / "a.png", folder.path() / "link.png");
  EXPECT_EQ(Listed(), (std::vector<std::string>{"B.png", "a.png", "b.png"}));
  EXPECT_TRUE(ListSlideshowPictures(folder.path() / "missing").empty());
}

TEST_F(SlideshowFolderFiles, APictureThatDoesNotDecodeIsSkippedAndNoneLeftSaysWhy) {
  Write("a.png", PlainPng(3, 2, 10, 20, 30));
  Write("b.png", "not a picture");
  Write("c.png", PlainPng(1, 1, 0, 0, 0));
  const auto sprites = LoadSlideshowPictures(folder.path(), log);
  // Stops the test on a wrong count, because the lines below index both sprites.
  ASSERT_EQ(sprites.size(), 2u);
  EXPECT_EQ(sprites[0]->name, "a.png");
  EXPECT_EQ(sprites[0]->width, 3);
  EXPECT_EQ(sprites[0]->height, 2);
  EXPECT_EQ(sprites[0]->pivot, (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(sprites[0]->pixelsPerUnit, 100);
  EXPECT_EQ(sprites[1]->name, "c.png");
  EXPECT_TRUE(log.Contains("Slideshow picture skipped: b.png: cannot decode picture"));
  EXPECT_FALSE(log.Contains("No slideshow picture"));

  // What remains is b.png, which has the right ending but does not decode, and d.PNG, which holds
  // a real picture but has the wrong ending. Each fails one half of the condition in the message.
  fs::remove(folder.path() / "a.png");
  fs::remove(folder.path() / "c.png");
  Write("d.PNG", PlainPng(1, 1, 0, 0, 0));
  EXPECT_TRUE(LoadSlideshowPictures(folder.path(), log).empty());
  EXPECT_TRUE(log.Contains("No slideshow picture in " + folder.path().string() +
                           ": no file directly in it ends in .png and decodes"));
}

}  // namespace
}  // namespace orvella
