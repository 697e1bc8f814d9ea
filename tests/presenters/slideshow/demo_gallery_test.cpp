// The demo slideshow's pictures are drawn here: the committed archive and
// target picture under demo/content/media/targets/gallery/ must hold what
// these functions draw. To write them again after a change, run this test
// with ORVELLA_WRITE_DEMO_GALLERY=1.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/temp_folder.h"
#include "platform/ui/picture.h"
#include "recognition/zipper.h"
#include "tests/support/zip_writer.h"

namespace orvella {
namespace {

namespace fs = std::filesystem;

// Four functions draw small pictures from formulas, through Draw, which asks for the colour of
// each pixel. With the environment variable set, WriteGallery encodes them as PNG and stores three
// in an archive and one beside it. The test then decodes the stored files and compares their
// pixels with fresh drawings. A change to a formula, to the size or to a slide's name therefore
// needs the files written again, or the test fails.
constexpr int kWidth = 96;
constexpr int kHeight = 64;

// Channels run from 0 to 255 but stay fractional, so a mixed colour is rounded once, in Draw.
struct Rgb {
  double r, g, b;
};

// Gives a at t = 0 and b at t = 1. t is not clamped, so callers must keep it in that range or a
// channel can leave 0 to 255.
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// A picture drawn pixel by pixel, y from the top.
Picture Draw(const std::function<Rgb(int x, int y)>& colour) {
  Picture picture{kWidth, kHeight, {}};
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const Rgb c = colour(x, y);
      // The channel is rounded to the nearest whole number; the cast to a byte would wrap a value
      // outside 0 to 255.
      for (double channel : {c.r, c.g, c.b}) picture.rgba.push_back(static_cast<std::uint8_t>(std::lround(channel)));
      picture.rgba.push_back(255);
    }
  return picture;
}

bool InCircle(int x, int y, double cx, double cy, double radius) {
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

// A sun rising over the sea.
Picture Sunrise() {
  return Draw([](int x, int y) -> Rgb {
    // The sea is decided before the sun, whose centre lies on the horizon at row 44, so only its
    // upper half is seen.
    if (y >= 44) return Mix({30, 60, 110}, {10, 30, 70}, (y - 44) / 20.0);
    if (InCircle(x, y, 48, 44, 14)) return {255, 210, 90};
    return Mix({250, 120, 60}, {255, 230, 170}, y / 44.0);
  });
}

// A boat on the waves of a harbour.
Picture Harbour() {
  return Draw([](int x, int y) -> Rgb {
    // Each row down loses a pixel on both sides: 36 pixels wide at row 36, 26 at row 41.
    const bool hull = y >= 36 && y < 42 && x >= 30 + (y - 36) && x < 66 - (y - 36);
    // The sail widens to the right by one pixel a row, from nothing at row 14 to 21 pixels at row
    // 35.
    const bool sail = y >= 14 && y < 36 && x >= 48 && x < 48 + (y - 14);
    // The hull reaches into rows 40 and 41, which belong to the sea, so it has to be decided
    // before the waves.
    if (hull) return {120, 60, 30};
    if (sail) return {245, 245, 240};
    // Every fourth row is light, and the whole-number x / 8 shifts the pattern by a row every
    // eight pixels: the first eight columns are light at row 40, the next eight at row 43.
    if (y >= 40) return ((y + x / 8) % 4 == 0) ? Rgb{200, 230, 255} : Rgb{40, 110, 170};
    return Mix({110, 170, 230}, {200, 225, 250}, y / 40.0);
  });
}

// Rolling green hills with a row of red flowers.
Picture Meadow() {
  return Draw([](int x, int y) -> Rgb {
    // The edge swings between rows 28 and 40, so the flowers at rows 52 to 54 always stand on
    // grass and neither division below can reach zero.
    const double hill = 34 + 6 * std::sin(x / 9.0);
    if (y < hill) return Mix({140, 200, 240}, {220, 240, 250}, y / hill);
    if (y >= 52 && y < 55 && x % 12 >= 5 && x % 12 < 8) return {220, 40, 50};
    return Mix({90, 170, 70}, {40, 110, 40}, (y - hill) / (kHeight - hill));
  });
}

// The printed target: a frame around three small squares, one per picture.
Picture Target() {
  return Draw([](int x, int y) -> Rgb {
    if (x < 4 || x >= kWidth - 4 || y < 4 || y >= kHeight - 4) return {40, 40, 40};
    const Rgb squares[] = {{250, 150, 70}, {60, 120, 180}, {70, 150, 60}};
    // The squares are 20 pixels wide with gaps of 6, beginning at 12, 38 and 64, which leaves 12
    // pixels free on either side.
    for (int i = 0; i < 3; ++i)
      if (x >= 12 + i * 26 && x < 32 + i * 26 && y >= 22 && y < 42) return squares[i];
    return {245, 240, 230};
  });
}

std::string EncodePng(const Picture& picture) {
  std::string out;
  // The encoder may hand over its output in several pieces, so each is appended to the string
  // passed as context.
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  if (!stbi_write_png_to_func(append, &out, picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4))
    ADD_FAILURE() << "cannot encode a picture";
  return out;
}

std::string ReadFile(const fs::path& file) {
  // Binary mode keeps the bytes as they are on every platform. A file that cannot be opened gives
  // an empty string, not an error.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct GalleryPicture {
  const char* name;
  Picture (*draw)();
};

const GalleryPicture kSlides[] = {{"1-sunrise.png", Sunrise}, {"2-harbour.png", Harbour}, {"3-meadow.png", Meadow}};

const fs::path kGallery = fs::path(ORVELLA_SOURCE_DIR) / "demo/content/media/targets/gallery";

void WriteGallery() {
  fs::create_directories(kGallery);
  std::vector<ZipEntryToWrite> entries;
  for (const GalleryPicture& slide : kSlides) entries.push_back({slide.name, EncodePng(slide.draw())});
  WriteZipArchive(kGallery / "gallery.zip", entries);
  std::ofstream(kGallery / "gallery.png", std::ios::binary) << EncodePng(Target());
}

TEST(DemoGallery, TheCommittedArchiveAndTargetPictureHoldWhatIsDrawnHere) {
  // Only the variable's presence counts, so even the value 0 writes the files. Writing comes
  // before the checks, so the same run also proves that the new files read back correctly.
  if (std::getenv("ORVELLA_WRITE_DEMO_GALLERY")) WriteGallery();

  const Picture target = DecodePicture(ReadFile(kGallery / "gallery.png"));
  // Pixels are compared, not file bytes, so a different compression of the same picture still
  // passes.
  EXPECT_EQ(target.rgba, Target().rgba) << "gallery.png";

  TempFolder unpacked;
  Zipper::UnZip(kGallery / "gallery.zip", unpacked.path());
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(unpacked.path())) names.push_back(entry.path().filename().string());
  // A directory is listed in no fixed order, so the names are sorted before the comparison.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"1-sunrise.png", "2-harbour.png", "3-meadow.png"}));
  for (const GalleryPicture& slide : kSlides) {
    SCOPED_TRACE(slide.name);
    const Picture picture = DecodePicture(ReadFile(unpacked.path() / slide.name));
    EXPECT_EQ(picture.width, kWidth);
    EXPECT_EQ(picture.height, kHeight);
    EXPECT_EQ(picture.rgba, slide.draw().rgba);
  }
}

}  // namespace
}  // namespace orvella
