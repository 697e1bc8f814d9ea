// The camera view as the phone's screen shows it when it opens: every
// button on the screen is a labelled plate wholly inside it, and no two
// plates lie over each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/config.h"
#include "app/scenes.h"
#include "platform/ar/tracking_engine.h"
#include "platform/render/font.h"
#include "platform/render/frame_looks.h"
#include "platform/render/ui_drawing.h"
#include "tests/support/content_server_host.h"

namespace orvella::testing {
namespace {

struct Box {
  float left, bottom, right, top;

  bool Inside(const Box& outer) const {
    return left >= outer.left && right <= outer.right && bottom >= outer.bottom && top <= outer.top;
  }
  bool Overlaps(const Box& other) const {
    return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
  }
  friend bool operator==(const Box&, const Box&) = default;
};

Box BoxOf(const ScreenBatch& batch) {
  Box box{1e9f, 1e9f, -1e9f, -1e9f};
  for (const ScreenVertex& v : batch.vertices) {
    box.left = std::min(box.left, v.x);
    box.right = std::max(box.right, v.x);
    box.bottom = std::min(box.bottom, v.y);
    box.top = std::max(box.top, v.y);
  }
  return box;
}

class CameraViewLayout : public ::testing::Test {
 protected:
  CameraViewLayout() {
    config.baseUrl = env.server().baseUrl();
    env.world().SetService<AppConfig>(&config);
    env.world().SetService<TrackingEngine>(&engine);
    RegisterScenes(env.world());
  }
  ~CameraViewLayout() override { env.world().UnloadScene(); }

  ContentServerHost env;
  AppConfig config;
  TrackingEngine engine{env.world(), env.host().tracking()};
};

TEST_F(CameraViewLayout, ShownButtonsAreLabelledPlatesOnTheScreenApartFromEachOther) {
  env.world().LoadSceneNow("Main");
  for (int frame = 0; frame < 3; ++frame) env.host().Step();
  const auto font = Font::Load(Font::DefaultFile());
  std::vector<ScreenBatch> batches;
  DrawUiLayer(*env.world().scene(), UiLayerFrame::For(1080, 1920), *font, batches);

  // Panels parked off the screen hold their buttons wholly outside it.
  const Box screen{0, 0, 1080, 1920};
  std::vector<Box> plates, texts;
  for (const ScreenBatch& b : batches) {
    const Box box = BoxOf(b);
    if (b.texture == font->atlas()) texts.push_back(box);
    else if (!b.texture && b.color == frame_looks::kButtonPlate && box.Overlaps(screen)) plates.push_back(box);
  }
  ASSERT_GE(plates.size(), 4u) << "the camera menu's buttons at least";
  for (std::size_t i = 0; i < plates.size(); ++i) {
    const Box& p = plates[i];
    SCOPED_TRACE("plate at " + std::to_string(p.left) + ", " + std::to_string(p.bottom));
    EXPECT_TRUE(p.Inside(screen)) << "across the screen's edge";
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const Box& t) { return t.Inside(p); })) << "no label on it";
    // Two buttons for one action may share one place; no plate hides part of another.
    for (std::size_t j = i + 1; j < plates.size(); ++j)
      EXPECT_FALSE(p.Overlaps(plates[j]) && !(p == plates[j])) << "overlaps the plate at " << plates[j].left << ", "
                                                               << plates[j].bottom;
  }
}

}  // namespace
}  // namespace orvella::testing
