// A model's texture on screen: a renderer whose material has a texture draws,
// headless, its texels times its colour times the light, where its texture
// coordinates put them.
#include <gtest/gtest.h>

#include "platform/engine/camera.h"
#include "platform/engine/renderer.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/still_camera_feed.h"
#include "platform/render/world_drawing.h"
#include "tests/platform/render/pictures.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

using testing::At;
using testing::Near;
using testing::Pixel;

constexpr int kSize = 64;

// Quarters of 2 x 2 texels, red, green / blue, white: the middle of each
// quarter shows its own colour unblended by the texture's filtering.
std::shared_ptr<const Picture> Quarters() {
  const Pixel corner[2][2] = {{{255, 0, 0, 255}, {0, 255, 0, 255}}, {{0, 0, 255, 255}, {255, 255, 255, 255}}};
  auto picture = std::make_shared<Picture>(Picture{4, 4, {}});
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const Pixel& p = corner[y / 2][x / 2];
      picture->rgba.insert(picture->rgba.end(), {std::uint8_t(p.r), std::uint8_t(p.g), std::uint8_t(p.b), std::uint8_t(p.a)});
    }
  return picture;
}

// A square two units wide facing the main camera four units away.
class TexturedModel : public ::testing::Test {
 protected:
  TexturedModel() {
    host.device().SetScreenSize({kSize, kSize});
    host.LoadScene([this](Scene& s) {
      SceneObject& eye = s.CreateObject("ARCamera");
      eye.SetTag(Camera::kMainTag);
      eye.transform().SetPosition({0, 0, -4});
      camera = &eye.Add<Camera>();
      SceneObject& model = s.CreateObject("model");
      model.transform().SetLocalScale({2, 2, 2});
      renderer = &model.Add<Renderer>();
      renderer->mesh = std::make_shared<Mesh>(*UnitSquare());
    });
  }

  Picture Frame() {
    DrawList list;
    list.width = kSize;
    list.height = kSize;
    DrawWorld(*host.world().scene(), feed, list);
    gl->Draw(list);
    Picture frame;
    gl->ReadFrame(frame);
    return frame;
  }
  // The frame's pixel where the point of the square lies.
  static Pixel Seen(const Picture& frame, const Camera& camera, Vec3 world) {
    const Vec3 screen = camera.WorldToScreen(world);
    return At(frame, static_cast<int>(screen.x), kSize - 1 - static_cast<int>(screen.y));
  }

  testing::TestHost host;
  StillCameraFeed feed;
  Camera* camera = nullptr;
  Renderer* renderer = nullptr;
  std::unique_ptr<GlRenderer> gl = MakeHeadlessGlRenderer();
};

TEST_F(TexturedModel, DrawsItsTexelsTimesItsColourTimesTheLightWhereTheTextureSays) {
  // Untextured, as ever: the plain colour, lit; white shows the light itself.
  const Picture plain = Frame();
  const Pixel light = Seen(plain, *camera, {0, 0, 0});
  ASSERT_GT(light.r, 60) << "the square is drawn";
  ASSERT_LT(light.r, 250) << "and lit";

  renderer->material.texture = Quarters();
  renderer->material.color = {1, 1, 0.5f, 1};
  const Picture frame = Frame();
  struct Quarter {
    const char* what;
    Vec3 middle;  // on the square, as the camera sees it: x right, y up
    Pixel texel;
  };
  const Quarter quarters[] = {{"top left", {-0.5f, 0.5f, 0}, {255, 0, 0, 255}},
                              {"top right", {0.5f, 0.5f, 0}, {0, 255, 0, 255}},
                              {"bottom left", {-0.5f, -0.5f, 0}, {0, 0, 255, 255}},
                              {"bottom right", {0.5f, -0.5f, 0}, {255, 255, 255, 255}}};
  for (const Quarter& q : quarters) {
    const auto lit = [&light](int texel, float colour) { return static_cast<int>(texel * colour * light.r / 255.0f + 0.5f); };
    const Pixel expected{lit(q.texel.r, 1), lit(q.texel.g, 1), lit(q.texel.b, 0.5f), 255};
    const Pixel seen = Seen(frame, *camera, q.middle);
    EXPECT_TRUE(Near(seen, expected, 8)) << q.what << ": " << seen.r << " " << seen.g << " " << seen.b << ", not "
                                         << expected.r << " " << expected.g << " " << expected.b;
  }
  EXPECT_TRUE(Near(Seen(frame, *camera, {1.8f, 0, 0}), {0, 0, 0, 255})) << "beside it the clear colour";
}

}  // namespace
}  // namespace orvella
