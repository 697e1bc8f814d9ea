/*
 * Checks how a content address and a configured media path become a file path on disk, and which
 * input is refused on the way. Table-driven cases cover normalising, the file segment and the
 * media folder, and each failure prints the input that caused it. Refused input comes back as an
 * empty optional, which MediaFilePath also returns when either of its two parts is refused.
 */
#include "recognition/content_address.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "platform/engine/temp_folder.h"

namespace orvella {
namespace {

TEST(ContentAddress, NormalisingTrimsAndTurnsEveryHttpIntoHttps) {
  struct Case {
    const char* given;
    const char* normalised;
  };
  const Case cases[] = {
      {" \thttp://host/media/a.zip \r\n", "https://host/media/a.zip"},
      {"https://host/media/a.zip", "https://host/media/a.zip"},
      {"http://host/go?next=http://other/x", "https://host/go?next=https://other/x"},
      {"HTTP://host/a.zip", "HTTP://host/a.zip"},  // only the lower-case form
      {"   ", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NormalisedContentAddress(c.given), c.normalised) << c.given;
  EXPECT_EQ(TrimmedAddress(" http://host/a.zip\n"), "http://host/a.zip");
}

TEST(ContentAddress, TheFileIsTheLastSegmentWithItsSlash) {
  struct Case {
    const char* address;
    std::optional<std::string> segment;
  };
  // The last slash counts even inside a query, so get?file=a/b.zip gives /b.zip. Nothing, a single
  // dot or two dots after it would name a folder, hence no segment.
  const Case cases[] = {
      {"https://host/media/targets/poster.zip", "/poster.zip"},
      {"https://host/get?file=a/b.zip", "/b.zip"},
      {"https://host/.hidden", "/.hidden"},
      {"poster.zip", std::nullopt},
      {"https://host/media/", std::nullopt},
      {"https://host/media/.", std::nullopt},
      {"https://host/media/..", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(FileSegment(c.address), c.segment) << c.address;
}

TEST(ContentAddress, TheMediaFolderStaysStrictlyInsideTheStorageFolder) {
  struct Case {
    const char* pathForMedia;
    std::optional<std::string> folder;
  };
  const Case cases[] = {
      {"/Quiv1/Orvella", "/data/files/Quiv1/Orvella"},
      {"/Quiv1/Orvella/", "/data/files/Quiv1/Orvella/"},
      {"/a//b", "/data/files/a//b"},
      {"", std::nullopt},
      {"Quiv1", std::nullopt},
      {"/", std::nullopt},
      {"//", std::nullopt},
      {"/Quiv1/..", std::nullopt},
      {"/../Quiv1", std::nullopt},
      {"/./Quiv1", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto folder = MediaFolder("/data/files", c.pathForMedia);
    // Compared as strings because path equality goes by elements and would treat a//b and a/b as
    // equal.
    EXPECT_EQ(folder ? std::optional(folder->string()) : std::nullopt, c.folder) << c.pathForMedia;
  }
  // The segment starts with a slash, yet must land under the folder; joining it with the path
  // operator / would discard the folder on POSIX.
  EXPECT_EQ(MediaFilePath("/data/files", "/Quiv1/Orvella", " https://h/v/poster.mp4"),
            std::filesystem::path("/data/files/Quiv1/Orvella/poster.mp4"));
  EXPECT_EQ(MediaFilePath("/data/files", "/Quiv1/Orvella", "https://h/v/.."), std::nullopt);
  EXPECT_EQ(MediaFilePath("/data/files", "/..", "https://h/v/poster.mp4"), std::nullopt);
}

TEST(ContentAddress, OnlyAFileCountsAsPresent) {
  TempFolder folder;
  std::ofstream(folder.path() / "poster.mp4") << "frames";
  std::filesystem::create_directory(folder.path() / "poster");
  EXPECT_TRUE(IsContentPresent(folder.path() / "poster.mp4"));
  EXPECT_FALSE(IsContentPresent(folder.path() / "poster"));
  EXPECT_FALSE(IsContentPresent(folder.path() / "other.mp4"));
}

}  // namespace
}  // namespace orvella
