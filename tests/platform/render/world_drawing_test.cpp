// Tracked content and printed targets as the main camera sees them.
#include <gtest/gtest.h>

#include "platform/ar/image_target.h"
#include "platform/ar/target_finder.h"
#include "platform/engine/camera.h"
#include "platform/engine/renderer.h"
#include "platform/media/surface.h"
#include "platform/render/frame_looks.h"
#include "platform/render/still_camera_feed.h"
#include "platform/render/ui_layer.h"
#include "platform/render/world_drawing.h"
#include "platform/ui/label.h"
#include "tests/platform/render/pictures.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

using testing::SolidPicture;

// A feed that shows every target as the same picture.
class OnePictureFeed final : public CameraFeed {
 public:
  // Public so that a test can swap it or clear it. Its 4 x 2 shape matters: a printed target takes
  // its height from the picture's proportions.
  std::shared_ptr<const Picture> picture = SolidPicture(4, 2, {1, 1, 0, 1});
  std::shared_ptr<const Picture> Image() override { return nullptr; }
  std::shared_ptr<const Picture> TargetPicture(const std::string&) override { return picture; }
};

// The corners are not symmetrical, so a mirrored or swapped axis moves at least one of them.
std::shared_ptr<Mesh> Triangle() {
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  mesh->triangles = {0, 1, 2};
  return mesh;
}

class WorldDrawing : public ::testing::Test {
 protected:
  WorldDrawing() {
    host.device().SetScreenSize({300, 600});
    host.LoadScene([](Scene& s) {
      SceneObject& eye = s.CreateObject("ARCamera");
      eye.SetTag(Camera::kMainTag);
      // The camera looks along positive z from here, so an object at depth z is z + 4 units in
      // front of it.
      eye.transform().SetPosition({0, 0, -4});
      eye.Add<Camera>();
    });
  }

  Scene& scene() { return *host.world().scene(); }
  // Dereferences the result unchecked, so use it only while the scene has an active main camera.
  Camera& camera() { return *Camera::Main(scene()); }
  DrawList Draw() {
    DrawList list;
    list.width = 300;
    list.height = 600;
    DrawWorld(scene(), feed, list);
    return list;
  }
  // Where the draw puts an object point, in pixels.
  static Vec2 Projected(const MeshDraw& d, Vec3 point) {
    // Dividing by w gives -1 to 1 across the screen, which is then mapped to pixels: 0 becomes (0
    // + 1) * 0.5 * 300 = 150, the middle column.
    const ClipPoint c = Apply(d.objectToClip, point);
    return {(c.x / c.w + 1) * 0.5f * 300, (c.y / c.w + 1) * 0.5f * 600};
  }

  testing::TestHost host;
  OnePictureFeed feed;
};

TEST_F(WorldDrawing, MeshesLandWhereTheCameraSaysTheirPointsAre) {
  SceneObject& model = scene().CreateObject("model");
  model.transform().SetPosition({0.5f, -0.3f, 1});
  // Turning about all three axes, with a different scale on each, makes a transform applied in the
  // wrong order land visibly elsewhere.
  model.transform().SetLocalEulerDegrees({10, 35, -20});
  model.transform().SetLocalScale({1.5f, 0.7f, 2});
  auto& renderer = model.Add<Renderer>();
  renderer.mesh = Triangle();
  renderer.material.color = {0.2f, 0.4f, 0.6f, 1};

  const DrawList list = Draw();
  ASSERT_EQ(list.content.size(), 1u);
  const MeshDraw& d = list.content[0];
  EXPECT_TRUE(d.lit);
  EXPECT_FALSE(d.bothSides);
  EXPECT_EQ(d.color, renderer.material.color);
  for (Vec3 corner : renderer.mesh->vertices) {
    const Vec3 expected = camera().WorldToScreen(model.transform().LocalToWorldPoint(corner));
    const Vec2 drawn = Projected(d, corner);
    EXPECT_NEAR(drawn.x, expected.x, 1e-2f);
    EXPECT_NEAR(drawn.y, expected.y, 1e-2f);
  }
  // The model's origin is at z 1 and the camera at z -4, so the depth is 5, and it is positive in
  // front of the camera.
  EXPECT_NEAR(Apply(d.objectToView, {}).z, 5, 1e-4f) << "depth in front of the camera";
}

TEST_F(WorldDrawing, ASurfaceShowsItsFrameUnlitOnItsRenderersMeshOrAUnitSquare) {
  SceneObject& shaped = scene().CreateObject("m_VideoCurved");
  Surface& curved = shaped.Add<Surface>();
  auto& shape = shaped.Add<Renderer>();
  shape.mesh = Triangle();
  Surface& flat = scene().CreateObject("m_Video").Add<Surface>();
  flat.SetFrame(SolidPicture(2, 2, {0, 1, 0, 1}));

  const DrawList list = Draw();
  // Three components could draw, but the first surface takes over the renderer on its own object,
  // so two draws remain, in the order the objects were made.
  ASSERT_EQ(list.content.size(), 2u) << "the surface's renderer draws only as the surface";
  EXPECT_EQ(list.content[0].mesh, shape.mesh);
  EXPECT_EQ(list.content[0].color, frame_looks::kNoVideoFrame);
  EXPECT_EQ(list.content[0].texture, nullptr);
  EXPECT_FALSE(list.content[0].lit);
  EXPECT_TRUE(list.content[0].bothSides);
  // Compares pointers, so UnitSquare has to hand out the same shared mesh on each call.
  EXPECT_EQ(list.content[1].mesh, UnitSquare());
  EXPECT_EQ(list.content[1].texture, flat.frame());
  EXPECT_EQ(list.content[1].color, Color{});
  curved.SetEnabled(false);
  // The count stays the same for another reason: with its surface off, the shaped object's
  // renderer takes the place that the surface had.
  EXPECT_EQ(Draw().content.size(), 2u) << "the renderer draws as itself again";
}

TEST_F(WorldDrawing, APrintedTargetShowsUnderTheContentWhileItsImageIsFound) {
  SceneObject& holder = scene().CreateObject("targetTemplate2D");
  holder.transform().SetPosition({0.25f, 0, 0});
  holder.Add<ImageTarget>();
  TargetFinder finder(host.world(), host.tracking());
  ImageTarget* target = finder.TrackUnder(SearchResult{"poster", "uid-poster", std::nullopt}, holder);
  ASSERT_NE(target, nullptr);

  struct Case {
    TrackingState state;
    bool shown;
  };
  // One target goes through the states in turn. Each Draw fills a new list, so nothing from the
  // state before can carry over.
  for (Case c : {Case{TrackingState::NoPose, false}, Case{TrackingState::Limited, false}, Case{TrackingState::Detected, true},
                 Case{TrackingState::Tracked, true}, Case{TrackingState::ExtendedTracked, true}}) {
    target->SetState(c.state);
    const DrawList list = Draw();
    ASSERT_EQ(list.printedTargets.size(), c.shown ? 1u : 0u) << static_cast<int>(c.state);
    // The printed picture goes into a list of its own, apart from the scene's content.
    EXPECT_TRUE(list.content.empty());
    if (!c.shown) continue;
    const MeshDraw& d = list.printedTargets[0];
    EXPECT_EQ(d.texture, feed.picture);
    EXPECT_FALSE(d.lit);
    // One unit wide, half as high as the 4 x 2 picture, about the holder.
    const Vec3 left = camera().WorldToScreen({-0.25f, 0, 0}), top = camera().WorldToScreen({0.25f, 0.25f, 0});
    // The square's left edge is half a unit from the holder at x 0.25, so at -0.25. The picture is
    // 2 / 4 = 0.5 high, so its top edge is 0.25 above the middle.
    EXPECT_NEAR(Projected(d, {-0.5f, 0, 0}).x, left.x, 1e-2f);
    EXPECT_NEAR(Projected(d, {0, 0.5f, 0}).y, top.y, 1e-2f);
  }
  // The target is still in the last state, which showed it a moment ago, so the missing picture
  // alone is what removes it.
  feed.picture = nullptr;
  EXPECT_TRUE(Draw().printedTargets.empty()) << "a camera with no picture of it: the image is in its own picture";
}

TEST_F(WorldDrawing, WidgetsHiddenObjectsAndTheUiLayerStayOutOfTheWorld) {
  SceneObject& label = scene().CreateObject("label");
  label.Add<Label>("x");
  // The object has a mesh and an enabled renderer; being a widget is what keeps it out of the
  // world.
  label.Add<Renderer>().mesh = Triangle();
  SceneObject& hidden = scene().CreateObject("hidden");
  hidden.Add<Renderer>().mesh = Triangle();
  hidden.SetActiveFlag(false);
  SceneObject& layer = scene().CreateObject("panel");
  layer.Add<UiLayer>();
  // A surface below a UiLayer belongs to the screen's UI batches; drawn here as well, it would
  // appear twice.
  scene().CreateObject("m_Follow", &layer).Add<Surface>();
  scene().CreateObject("off").Add<Renderer>().mesh = Triangle();
  scene().Find("off")->ComponentOf<Renderer>()->SetEnabled(false);
  EXPECT_TRUE(Draw().content.empty());
}

TEST_F(WorldDrawing, SeeThroughContentComesAfterTheSolidFarthestFirst) {
  auto place = [&](const char* name, float z, float alpha) {
    SceneObject& o = scene().CreateObject(name);
    o.transform().SetPosition({0, 0, z});
    auto& r = o.Add<Renderer>();
    r.mesh = Triangle();
    // Alpha below 1 is what puts a mesh among the see-through ones.
    r.material.color.a = alpha;
  };
  place("near glass", 0, 0.5f);
  place("solid", 1, 1);
  place("far glass", 3, 0.5f);
  std::vector<float> depths;
  for (const MeshDraw& d : Draw().content) depths.push_back(Apply(d.objectToView, {}).z);
  // Depths are z + 4: the solid mesh at 5 comes first although it is not the farthest, then the
  // far glass at 7, then the near glass at 4. They are placed in another order, so creation order
  // would give 4, 5, 7 and fail.
  EXPECT_EQ(depths, (std::vector<float>{5, 7, 4}));
}

TEST_F(WorldDrawing, WithoutAMainCameraNothingIsInTheWorld) {
  scene().CreateObject("model").Add<Renderer>().mesh = Triangle();
  // The camera component stays on its object; making the object inactive is enough to leave the
  // scene without a main camera, and drawing must then cope with there being none.
  scene().Find("ARCamera")->SetActiveFlag(false);
  EXPECT_TRUE(Draw().content.empty());
}

}  // namespace
}  // namespace orvella
