/*
 * Reduces each batch to its bounding box and compares that with the boxes of the batches before
 * it. The test errs towards overlap, since boxes may meet where the triangles do not.
 */
#include "platform/render/batch_overlap.h"

#include <algorithm>

namespace orvella {

namespace {

struct Box {
  float left, bottom, right, top;
  // Inclusive comparisons: boxes spanning 0..10 and 10..20 across meet if their heights do.
  bool Meets(const Box& o) const { return left <= o.right && o.left <= right && bottom <= o.top && o.bottom <= top; }
};

// Needs at least one vertex, which seeds the box.
Box BoxOf(const std::vector<ScreenVertex>& vertices) {
  Box box{vertices[0].x, vertices[0].y, vertices[0].x, vertices[0].y};
  for (const ScreenVertex& v : vertices) {
    box.left = std::min(box.left, v.x);
    box.right = std::max(box.right, v.x);
    box.bottom = std::min(box.bottom, v.y);
    box.top = std::max(box.top, v.y);
  }
  return box;
}

}  // namespace

std::vector<bool> ClearOfEarlierBatches(const std::vector<ScreenBatch>& batches) {
  std::vector<bool> clear(batches.size(), false);
  std::vector<Box> earlier;
  earlier.reserve(batches.size());
  for (std::size_t i = 0; i < batches.size(); ++i) {
    if (batches[i].vertices.empty()) continue;
    const Box box = BoxOf(batches[i].vertices);
    clear[i] = std::none_of(earlier.begin(), earlier.end(), [&](const Box& e) { return e.Meets(box); });
    // Added whether clear or not, since later batches must be tested against it too.
    earlier.push_back(box);
  }
  return clear;
}

}  // namespace orvella
