// The simulated camera's picture, the look of recognised images, and PNG files.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/temp_folder.h"
#include "platform/render/png_file.h"
#include "platform/render/render_error.h"
#include "platform/render/still_camera_feed.h"
#include "tests/platform/render/pictures.h"

namespace orvella {
namespace {

using testing::GradientPicture;

TEST(PngFile, WhatIsWrittenReadsBackTheSame) {
  TempFolder folder;
  // Unequal sides make a swap of width and height show up.
  const auto picture = GradientPicture(7, 5);
  WritePng(*picture, folder.path() / "frame.png");
  const auto back = ReadPictureFile(folder.path() / "frame.png");
  EXPECT_EQ(back->width, 7);
  EXPECT_EQ(back->height, 5);
  EXPECT_EQ(back->rgba, picture->rgba);
}

TEST(PngFile, APictureWhoseBytesDoNotMatchItsSizeOrAnUnwritablePlaceFails) {
  // A 4 x 4 picture at four bytes a pixel needs 64 bytes, and this one has 10.
  Picture broken{4, 4, std::vector<std::uint8_t>(10)};
  EXPECT_THROW(EncodePng(broken), RenderError);
  EXPECT_THROW(EncodePng(Picture{}), RenderError);
  TempFolder folder;
  // The writer does not create a missing folder; it throws.
  EXPECT_THROW(WritePng(*GradientPicture(2, 2), folder.path() / "no such folder" / "x.png"), RenderError);
  EXPECT_THROW(ReadPictureFile(folder.path() / "none.png"), RenderError);
}

TEST(StillCameraFeed, ShowsWhatItIsGivenAndNothingAtFirst) {
  StillCameraFeed feed;
  EXPECT_EQ(feed.Image(), nullptr);
  const auto still = GradientPicture(4, 4);
  feed.Show(still);
  // Compares pointers: the feed hands back the very picture it was shown, not a copy.
  EXPECT_EQ(feed.Image(), still);
}

TEST(StillCameraFeed, ARecognisedImageLooksLikeItsPictureInTheTargetFolder) {
  TempFolder folder;
  std::filesystem::create_directories(folder.path() / "poster");
  WritePng(*GradientPicture(8, 8), folder.path() / "poster" / "poster.png");
  std::filesystem::create_directories(folder.path() / "torn");
  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // feed looks for them.
  std::ofstream(folder.path() / "torn" / "torn.png") << "not a picture";
  WritePng(*GradientPicture(2, 2), folder.path() / "outside.png");

  StillCameraFeed feed;
  EXPECT_EQ(feed.TargetPicture("poster"), nullptr) << "no folder yet";
  feed.SetTargetFolder(folder.path());
  const auto poster = feed.TargetPicture("poster");
  ASSERT_NE(poster, nullptr);
  EXPECT_EQ(poster->width, 8);
  EXPECT_EQ(feed.TargetPicture("poster"), poster) << "read once";
  // The first has no folder and the second holds bytes that do not decode. The rest are not plain
  // folder names; the last is refused although its path leads back to a picture that exists. Each
  // gives null rather than an exception.
  for (const char* name : {"flyer", "torn", "", "..", "../outside", "poster/../poster"})
    EXPECT_EQ(feed.TargetPicture(name), nullptr) << name;
}

}  // namespace
}  // namespace orvella
