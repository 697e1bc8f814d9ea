// The part of an image that a fill uncovers.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/image_fill.h"

namespace orvella {
namespace {

// Takes each triangle's area without its sign, so winding does not matter. Overlapping triangles
// are counted twice, which makes a fill that covers some part double come out too large.
float AreaOf(const std::vector<Vec2>& triangles) {
  float area = 0;
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const Vec2 a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

// A point is inside when it lies on the same side of all three edges, whichever way the triangle
// is wound. Points exactly on an edge count as covered, so a hidden point must lie clear of the
// fill's border.
bool Covers(const std::vector<Vec2>& triangles, Vec2 p) {
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const Vec2 a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    auto side = [&](Vec2 u, Vec2 v) { return (v.x - u.x) * (p.y - u.y) - (p.x - u.x) * (v.y - u.y); };
    const float s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
    if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) return true;
  }
  return false;
}

struct FillCase {
  const char* name;
  FillMethod method;
  // The meaning depends on the method: 0 is the left for Horizontal but the bottom for Vertical,
  // the bottom-left corner for Radial90, and the bottom edge for Radial180 and Radial360.
  int origin;
  bool clockwise;
  // The share of the unit square to uncover, from 0 to 1.
  float amount;
  Vec2 shown;   // a point the fill uncovers
  Vec2 hidden;  // and one it leaves covered
};

TEST(ImageFill, UncoversItsShareFromTheOriginsSide) {
  const FillCase cases[] = {
      {"horizontal from the left", FillMethod::Horizontal, 0, true, 0.3f, {0.1f, 0.5f}, {0.5f, 0.5f}},
      {"horizontal from the right", FillMethod::Horizontal, 1, true, 0.3f, {0.9f, 0.5f}, {0.5f, 0.5f}},
      {"vertical from the bottom", FillMethod::Vertical, 0, true, 0.25f, {0.5f, 0.1f}, {0.5f, 0.5f}},
      {"vertical from the top", FillMethod::Vertical, 1, true, 0.25f, {0.5f, 0.9f}, {0.5f, 0.5f}},
      // A clockwise quarter about the bottom-left corner starts at the top.
      {"quarter, bottom-left, clockwise", FillMethod::Radial90, 0, true, 0.5f, {0.1f, 0.9f}, {0.9f, 0.1f}},
      {"quarter, bottom-left, the other way", FillMethod::Radial90, 0, false, 0.5f, {0.9f, 0.1f}, {0.1f, 0.9f}},
      {"quarter, top-right, clockwise", FillMethod::Radial90, 2, true, 0.5f, {0.9f, 0.1f}, {0.1f, 0.9f}},
      {"half about the bottom edge, clockwise", FillMethod::Radial180, 0, true, 0.5f, {0.1f, 0.4f}, {0.9f, 0.4f}},
      {"half about the left edge, clockwise", FillMethod::Radial180, 1, true, 0.5f, {0.4f, 0.9f}, {0.4f, 0.1f}},
      // A clockwise whole turn from the bottom sweeps the left side first.
      {"whole turn from the bottom, clockwise", FillMethod::Radial360, 0, true, 0.5f, {0.2f, 0.5f}, {0.8f, 0.5f}},
      {"whole turn from the bottom, the other way", FillMethod::Radial360, 0, false, 0.5f, {0.8f, 0.5f}, {0.2f, 0.5f}},
      {"whole turn from the top, clockwise", FillMethod::Radial360, 2, true, 0.25f, {0.8f, 0.8f}, {0.2f, 0.8f}},
  };
  for (const FillCase& c : cases) {
    const auto area = FilledArea(c.method, c.origin, c.clockwise, c.amount);
    // The area shows how much is uncovered and the two points show which side. From the right at
    // 0.3 the fill spans x from 0.7 to 1, so 0.9 is covered and 0.5 is not. The radial cases use
    // halves and quarters, where swept angle and area agree by symmetry; a quarter of a Radial90
    // sweep, 22.5 degrees, would cover only about 0.207.
    EXPECT_NEAR(AreaOf(area), c.amount, 1e-4f) << c.name;
    EXPECT_TRUE(Covers(area, c.shown)) << c.name;
    EXPECT_FALSE(Covers(area, c.hidden)) << c.name;
  }
}

TEST(ImageFill, AmountsAtAndPastTheEndsShowAllOrNothing) {
  for (FillMethod method : {FillMethod::Horizontal, FillMethod::Radial90, FillMethod::Radial180, FillMethod::Radial360}) {
    // Nothing to show means no triangles at all, not triangles without area.
    EXPECT_TRUE(FilledArea(method, 0, true, 0).empty());
    EXPECT_TRUE(FilledArea(method, 0, true, -2).empty());
    EXPECT_NEAR(AreaOf(FilledArea(method, 0, true, 1)), 1, 1e-5f);
    // Amounts past 1 count as 1, so 7 uncovers the square once and no more.
    EXPECT_NEAR(AreaOf(FilledArea(method, 0, true, 7)), 1, 1e-5f);
  }
  // Just short of a whole turn, the sweep still reaches every corner.
  EXPECT_NEAR(AreaOf(FilledArea(FillMethod::Radial360, 1, false, 0.999f)), 0.999f, 1e-3f);
}

TEST(ImageFill, AnOriginOutOfRangeCountsAsTheFirst) {
  // Origin 9 must still give a half, and -1 must fill from the left as 0 does.
  EXPECT_NEAR(AreaOf(FilledArea(FillMethod::Radial90, 9, true, 0.5f)), 0.5f, 1e-4f);
  EXPECT_TRUE(Covers(FilledArea(FillMethod::Horizontal, -1, true, 0.3f), {0.1f, 0.5f}));
}

}  // namespace
}  // namespace orvella
