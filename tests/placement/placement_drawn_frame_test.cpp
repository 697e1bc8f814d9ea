// The drawn frame of the placement scene: the model shows where the floor
// is under the tap that placed it.
#include <gtest/gtest.h>

#include "platform/render/still_camera_feed.h"
#include "platform/render/world_drawing.h"
#include "tests/placement/placement_scene.h"

namespace orvella {
namespace {

class PlacementDrawnFrame : public PlacementScene {
 protected:
  void SetUp() override {
    ServeSettings();
    ServeModel("chair");
    Start();
    Choose("chair");
    host().Step();
  }
  // Where the frame draws the origin of the model's copy, if it draws it.
  std::optional<Vec2> DrawnModelOrigin() {
    const Renderer* model = Cube().children().at(0)->ComponentOf<Renderer>();
    StillCameraFeed feed;
    DrawList frame;
    frame.width = world().device().screenWidth();
    frame.height = world().device().screenHeight();
    DrawWorld(*world().scene(), feed, frame);
    for (const MeshDraw& draw : frame.content)
      if (draw.mesh == model->mesh) {
        const ClipPoint at = Apply(draw.objectToClip, Vec3::Zero());
        return Vec2{(at.x / at.w + 1) / 2 * static_cast<float>(frame.width),
                    (at.y / at.w + 1) / 2 * static_cast<float>(frame.height)};
      }
    return std::nullopt;
  }
};

TEST_F(PlacementDrawnFrame, ShowsTheModelOnlyOncePlacedWhereTheFloorIsUnderTheTap) {
  EXPECT_FALSE(DrawnModelOrigin()) << "following the indicator out of sight";
  const Vec2 point{380, 640};
  Tap(point);
  host().Step();
  const std::optional<Vec2> drawn = DrawnModelOrigin();
  ASSERT_TRUE(drawn);
  EXPECT_TRUE(ApproxEqual(*drawn, point, 0.5f)) << *drawn;
}

}  // namespace
}  // namespace orvella
