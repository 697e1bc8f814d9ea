// Text laid out with the labels' font, and UTF-8 read into letters.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/temp_folder.h"
#include "platform/render/font.h"
#include "platform/render/render_error.h"

namespace orvella {
namespace {

// A broken sequence becomes one 0xfffd and reading goes on, so the "z" after a stray 0x80
// survives. For the accented case, 0xc3 gives 3 and 0xa9 gives 41, and 3 * 64 + 41 is 233, the
// code of é.
TEST(Utf8, ReadsLettersAndMarksBrokenSequences) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<char32_t> letters;
  };
  const Case cases[] = {
      {"plain", "Si", {U'S', U'i'}},
      {"accented", "Perch\xc3\xa9", {U'P', U'e', U'r', U'c', U'h', U'\u00e9'}},
      {"three bytes", "\xe2\x82\xac", {U'\u20ac'}},
      {"four bytes", "\xf0\x9f\x99\x82", {U'\U0001F642'}},
      {"cut short", "a\xc3", {U'a', 0xfffd}},
      {"stray continuation", "\x80z", {0xfffd, U'z'}},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.text), c.letters) << c.name;
}

class FontLayout : public ::testing::Test {
 protected:
  // The font is loaded once and shared by the tests of this suite, which only read it; the
  // teardown lets it go.
  static void SetUpTestSuite() { font = Font::Load(Font::DefaultFile()); }
  static void TearDownTestSuite() { font.reset(); }
  static inline std::shared_ptr<const Font> font;
};

TEST_F(FontLayout, LinesAreCentredAndTheBlockSitsOnTheMiddle) {
  const auto one = font->Layout("Orvella", 40);
  // One box for each letter. The assertion must stop the test before front() and back() are used
  // on an empty layout.
  ASSERT_EQ(one.size(), 7u);
  const float left = one.front().low.x, right = one.back().high.x;
  EXPECT_NEAR(left + right, 0, 2);
  // The ink stops short of the first and last letters' side bearings.
  EXPECT_NEAR(right - left, font->Width("Orvella", 40), font->Width("Orvella", 40) * 0.08f);

  // Two lines: the first above the middle, the second below, each centred.
  const auto two = font->Layout("AB\nC", 40);
  // The line break makes no box of its own, so index 2 is the "C". y grows upwards: a low edge
  // above 0 puts the first line over the middle.
  ASSERT_EQ(two.size(), 3u);
  EXPECT_GT(two[0].low.y, 0);
  EXPECT_LT(two[2].high.y, 0);
  EXPECT_NEAR(two[2].low.x + two[2].high.x, 0, 2);
  // The width of a text is that of its widest line, here "AB".
  EXPECT_NEAR(font->Width("AB\nC", 40), font->Width("AB", 40), 1e-3f);
}

TEST_F(FontLayout, SizeScalesTheLettersAndBlanksLeaveGaps) {
  const auto small = font->Layout("H", 20), large = font->Layout("H", 80);
  EXPECT_NEAR((large[0].high.y - large[0].low.y) / (small[0].high.y - small[0].low.y), 4, 0.05);
  // A blank moves the next letter along but adds no box, so three characters give two.
  EXPECT_EQ(font->Layout("a b", 40).size(), 2u);
  EXPECT_TRUE(font->Layout("", 40).empty());
}

TEST_F(FontLayout, LettersTheAtlasLacksShowAsAQuestionMark) {
  // The three bytes are a well-formed sequence for U+4E2D, so the fallback tested here is the
  // atlas's and not the decoder's.
  const auto missing = font->Layout("\xe4\xb8\xad", 40), question = font->Layout("?", 40);
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].atlasTopLeft, question[0].atlasTopLeft);
  // A cut sequence decodes to 0xfffd and ends at the same question mark.
  EXPECT_EQ(font->Layout("\xc3", 40)[0].atlasTopLeft, question[0].atlasTopLeft);
}

TEST_F(FontLayout, TheAtlasIsWhiteWithCoverageAsAlpha) {
  const Picture& atlas = *font->atlas();
  bool someInk = false;
  // Steps by whole pixels of four bytes, checking the red byte at `i` and the alpha at `i + 3`.
  for (std::size_t i = 0; i < atlas.rgba.size(); i += 4) {
    ASSERT_EQ(atlas.rgba[i], 255);
    someInk = someInk || atlas.rgba[i + 3] > 200;
  }
  EXPECT_TRUE(someInk);
}

TEST(FontLoading, AMissingFileOrOneThatIsNoFontFailsNamingIt) {
  TempFolder folder;
  const auto notAFont = folder.path() / "notes.ttf";
  // The temporary stream closes at the end of this statement, so the text is on disk before Load
  // opens the file.
  std::ofstream(notAFont) << "plain text, no font tables";
  for (const auto& file : {folder.path() / "missing.ttf", notAFont}) {
    try {
      Font::Load(file);
      // Reached only when Load did not throw; without it a silent success would pass.
      ADD_FAILURE() << file << " loaded";
    } catch (const RenderError& e) {
      EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace orvella
