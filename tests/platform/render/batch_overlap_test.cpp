// Which UI batches may be drawn ahead of the ones before them.
#include <gtest/gtest.h>

#include "platform/render/batch_overlap.h"

namespace orvella {
namespace {

struct Box {
  float left, bottom, right, top;
};

// Each box becomes two triangles of six vertices that share the diagonal from bottom-left to
// top-right. Only the positions are given; an empty list yields a batch without vertices.
ScreenBatch Batch(std::initializer_list<Box> boxes) {
  ScreenBatch b;
  for (const Box& x : boxes)
    b.vertices.insert(b.vertices.end(), {{x.left, x.bottom}, {x.right, x.bottom}, {x.right, x.top},
                                         {x.left, x.bottom}, {x.right, x.top}, {x.left, x.top}});
  return b;
}

struct Case {
  const char* what;
  std::vector<ScreenBatch> batches;
  // One entry for each batch, in the same order as `batches`.
  std::vector<bool> clear;
};

TEST(ClearOfEarlierBatches, OnlyABatchWhoseBoxMeetsNoEarlierBoxIsClear) {
  const Case cases[] = {
      {"the first batch", {Batch({{0, 0, 10, 10}})}, {true}},
      {"apart from the one before", {Batch({{0, 0, 10, 10}}), Batch({{20, 0, 30, 10}})}, {true, true}},
      {"over the one before", {Batch({{0, 0, 10, 10}}), Batch({{5, 5, 15, 15}})}, {true, false}},
      {"touching the one before", {Batch({{0, 0, 10, 10}}), Batch({{10, 0, 20, 10}})}, {true, false}},
      {"under a later one only", {Batch({{0, 0, 10, 10}}), Batch({{20, 0, 30, 10}}), Batch({{5, 0, 25, 10}})},
       {true, true, false}},
      // Two glyphs far apart have a box that spans the gap between them.
      {"in the gap of an earlier batch's box", {Batch({{0, 0, 10, 10}, {40, 0, 50, 10}}), Batch({{20, 0, 30, 10}})},
       {true, false}},
      {"after an empty batch", {Batch({}), Batch({{0, 0, 10, 10}})}, {false, true}},
  };
  // Boxes that share just an edge, as at x = 10, count as meeting. Only earlier batches matter: in
  // "under a later one only" the third box spans 5 to 25 and meets both others, yet they stay
  // clear. An empty batch is not clear itself, but it holds back none after it.
  for (const Case& c : cases) EXPECT_EQ(ClearOfEarlierBatches(c.batches), c.clear) << c.what;
}

}  // namespace
}  // namespace orvella
