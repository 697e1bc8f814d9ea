// The GL renderer on Mesa's software rasteriser: layers, depth, textures,
// the caches, the frame read back, and drawing into a window's framebuffer.
#include <gtest/gtest.h>

#include "platform/render/gl/egl_headless_output.h"
#include "platform/render/gl/gl_error.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/gl/window_gl_output.h"
#include "platform/render/world_drawing.h"
#include "tests/platform/render/pictures.h"

namespace orvella {
namespace {

using testing::At;
using testing::GradientPicture;
using testing::Near;
using testing::Pixel;
using testing::SolidPicture;

constexpr int kSize = 64;

ScreenBatch Rect(float left, float bottom, float right, float top, Color color,
                 std::shared_ptr<const Picture> texture = nullptr) {
  const ScreenVertex a{left, bottom, 0, 1}, b{right, bottom, 1, 1}, c{right, top, 1, 0}, d{left, top, 0, 0};
  return {{a, b, c, a, c, d}, std::move(texture), color};
}

// The unit square seen straight on, filling the frame at depth `z`.
MeshDraw Square(float z, Color color) {
  MeshDraw d;
  d.mesh = UnitSquare();
  d.objectToClip.at(0, 0) = 2;
  d.objectToClip.at(1, 1) = 2;
  d.objectToClip.at(2, 3) = z;
  d.objectToView = d.objectToClip;
  d.color = color;
  d.lit = false;
  return d;
}

DrawList Empty(Color clear = {0, 0, 0, 1}) {
  DrawList list;
  list.width = kSize;
  list.height = kSize;
  list.clear = clear;
  return list;
}

class GlDrawing : public ::testing::Test {
 protected:
  Picture Frame(const DrawList& list) {
    renderer->Draw(list);
    Picture frame;
    renderer->ReadFrame(frame);
    return frame;
  }
  std::unique_ptr<GlRenderer> renderer = MakeHeadlessGlRenderer();
};

TEST_F(GlDrawing, TheFrameIsTheListsSizeOpaqueWithItsTopRowFirst) {
  DrawList list = Empty({0, 0, 1, 1});
  list.ui.push_back(Rect(0, 0, 32, 32, {1, 0, 0, 0.5f}));  // bottom-left quarter, half see-through
  const Picture frame = Frame(list);
  ASSERT_EQ(frame.width, kSize);
  ASSERT_EQ(frame.height, kSize);
  EXPECT_TRUE(Near(At(frame, 5, 5), {0, 0, 255, 255})) << "top-left is the clear colour";
  EXPECT_TRUE(Near(At(frame, 50, 40), {0, 0, 255, 255})) << "and so is bottom-right";
  EXPECT_TRUE(Near(At(frame, 5, 40), {128, 0, 127, 255}, 8)) << "bottom-left blends";
  EXPECT_EQ(At(frame, 5, 40).a, 255) << "the frame stays opaque";
}

TEST_F(GlDrawing, TexturesShowTheirTopRowAtTheTop) {
  DrawList list = Empty();
  list.cameraImage.push_back(Rect(0, 0, kSize, kSize, {}, GradientPicture(kSize, kSize)));
  const Picture frame = Frame(list);
  EXPECT_LT(At(frame, 32, 1).g, 20) << "the picture's top row (no green) at the top";
  EXPECT_GT(At(frame, 32, 62).g, 235);
  EXPECT_LT(At(frame, 1, 32).r, 20);
  EXPECT_GT(At(frame, 62, 32).r, 235);
}

TEST_F(GlDrawing, LayersGoBackToFrontAndContentByDepth) {
  DrawList list = Empty();
  list.cameraImage.push_back(Rect(0, 0, kSize, kSize, {1, 0, 0, 1}));
  // A printed target is drawn under the content even when it is nearer.
  list.printedTargets.push_back(Square(0.5f, {1, 1, 0, 1}));
  list.content.push_back(Square(0.9f, {0, 0, 1, 1}));
  list.content.push_back(Square(0.95f, {0, 1, 0, 1}));  // behind the blue one, drawn after it
  list.ui.push_back(Rect(0, 0, 16, 16, {1, 1, 1, 1}));
  const Picture frame = Frame(list);
  EXPECT_TRUE(Near(At(frame, 32, 8), {0, 0, 255, 255})) << "the nearest content wins";
  EXPECT_TRUE(Near(At(frame, 4, 60), {255, 255, 255, 255})) << "the UI on top";
}

TEST_F(GlDrawing, TheCameraPictureFillsWhatContentLeavesFrameAfterFrame) {
  DrawList list = Empty();
  list.cameraImage.push_back(Rect(0, 0, kSize, kSize, {1, 0, 0, 1}));
  MeshDraw half = Square(0.9f, {0, 0, 1, 1});
  half.objectToClip.at(0, 3) = 1;  // shifted right: covers the frame's right half
  list.content.push_back(half);
  list.printedTargets.push_back(Square(0.5f, {1, 1, 0, 1}));
  Picture frame = Frame(list);
  EXPECT_TRUE(Near(At(frame, 50, 32), {0, 0, 255, 255})) << "content over the printed target";
  EXPECT_TRUE(Near(At(frame, 10, 32), {255, 255, 0, 255})) << "the printed target over the picture";

  // The next frame has no content: nothing of the last one's depth holds the picture back.
  list.content.clear();
  list.printedTargets.clear();
  frame = Frame(list);
  EXPECT_TRUE(Near(At(frame, 50, 32), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(At(frame, 10, 32), {255, 0, 0, 255}));
}

// Opaque UI that nothing earlier in the UI overlaps is drawn ahead of the
// camera picture and the content; the frame must look drawn in order.
TEST_F(GlDrawing, OpaqueUiHidesThePictureAndContentUnderItAndStaysUnderTheUiAfterIt) {
  DrawList list = Empty();
  list.cameraImage.push_back(Rect(0, 0, kSize, kSize, {1, 0, 0, 1}));
  MeshDraw half = Square(0.9f, {0, 0, 1, 1});
  half.objectToClip.at(0, 3) = 1;  // the frame's right half
  list.content.push_back(half);
  list.ui.push_back(Rect(0, 0, 24, 24, {0, 1, 0, 0.5f}));
  list.ui.push_back(Rect(16, 16, 40, 40, {1, 1, 1, 1}));  // over the see-through one
  list.ui.push_back(Rect(44, 44, 60, 60, {1, 1, 0, 1}));  // over the content
  list.ui.push_back(Rect(48, 48, 56, 56, {0, 0, 0, 1}));  // over that
  list.ui.push_back(Rect(4, 44, 20, 60, {1, 0, 1, 1}));   // over the picture
  Picture frame = Frame(list);
  EXPECT_TRUE(Near(At(frame, 8, 55), {127, 128, 0, 255}, 8)) << "the see-through one over the picture";
  EXPECT_TRUE(Near(At(frame, 20, 43), {255, 255, 255, 255})) << "an opaque one over an earlier one";
  EXPECT_TRUE(Near(At(frame, 46, 17), {255, 255, 0, 255})) << "an opaque one over the content";
  EXPECT_TRUE(Near(At(frame, 52, 11), {0, 0, 0, 255})) << "a later one over that";
  EXPECT_TRUE(Near(At(frame, 12, 11), {255, 0, 255, 255})) << "an opaque one over the picture";
  EXPECT_TRUE(Near(At(frame, 50, 53), {0, 0, 255, 255})) << "the content where no UI is";

  // Without the UI, nothing of it holds the picture or the content back.
  list.ui.clear();
  frame = Frame(list);
  EXPECT_TRUE(Near(At(frame, 46, 17), {0, 0, 255, 255}));
  EXPECT_TRUE(Near(At(frame, 12, 11), {255, 0, 0, 255}));
}

TEST_F(GlDrawing, ThroughAPictureWithSeeThroughTexelsTheCameraShowsNotTheContentDrawnAfterIt) {
  DrawList list = Empty();
  list.cameraImage.push_back(Rect(0, 0, kSize, kSize, {1, 0, 0, 1}));
  list.content.push_back(Square(0.5f, {}));
  list.content.back().texture = SolidPicture(2, 2, {0, 0, 0, 0});
  list.content.push_back(Square(0.9f, {0, 1, 0, 1}));  // behind it, drawn after it
  EXPECT_TRUE(Near(At(Frame(list), 32, 32), {255, 0, 0, 255}));
}

TEST_F(GlDrawing, SeeThroughContentLetsTheSolidBehindItShow) {
  DrawList list = Empty();
  list.content.push_back(Square(0.9f, {0, 0, 1, 1}));
  list.content.push_back(Square(0.5f, {1, 0, 0, 0.5f}));
  EXPECT_TRUE(Near(At(Frame(list), 32, 32), {128, 0, 127, 255}, 8));
}

// Over blue: a picture's colour tints it, and its see-through texels blend
// even where the colour is opaque, in the UI layer and on content alike.
TEST_F(GlDrawing, PicturesAreTintedAndTheirSeeThroughTexelsBlend) {
  struct Case {
    const char* what;
    bool onContent;
    Color texel, tint;
    Pixel seen;
  };
  const Case cases[] = {
      {"an opaque picture as it is", false, {0, 1, 0, 1}, {}, {0, 255, 0, 255}},
      {"an opaque picture tinted", false, {0, 1, 0, 1}, {0.5f, 0.5f, 0.5f, 1}, {0, 128, 0, 255}},
      {"half see-through texels", false, {1, 0, 0, 0.5f}, {}, {128, 0, 127, 255}},
      {"half see-through texels on content", true, {1, 0, 0, 0.5f}, {}, {128, 0, 127, 255}},
      {"an opaque picture tinted on content", true, {0, 1, 0, 1}, {0.5f, 0.5f, 0.5f, 1}, {0, 128, 0, 255}},
  };
  for (const Case& c : cases) {
    DrawList list = Empty({0, 0, 1, 1});
    if (c.onContent) {
      list.content.push_back(Square(0.9f, {0, 0, 1, 1}));
      list.content.push_back(Square(0.5f, c.tint));
      list.content.back().texture = SolidPicture(2, 2, c.texel);
    } else {
      list.ui.push_back(Rect(0, 0, kSize, kSize, c.tint, SolidPicture(2, 2, c.texel)));
    }
    EXPECT_TRUE(Near(At(Frame(list), 32, 32), c.seen, 8)) << c.what;
  }
}

TEST_F(GlDrawing, LitMeshesAreShadedAndUnlitOnesShowTheirColour) {
  DrawList list = Empty();
  MeshDraw lit = Square(0.9f, {1, 1, 1, 1});
  lit.lit = true;
  list.content.push_back(lit);
  const Pixel shaded = At(Frame(list), 32, 32);
  EXPECT_LT(shaded.r, 250);
  EXPECT_GT(shaded.r, 110);
  list.content[0].lit = false;
  EXPECT_TRUE(Near(At(Frame(list), 32, 32), {255, 255, 255, 255}));
}

TEST_F(GlDrawing, ModelsShowOnlyTheirFrontFacesAndPicturesBothSides) {
  DrawList list = Empty();
  MeshDraw turned = Square(0.9f, {1, 0, 0, 1});
  turned.objectToClip.at(0, 0) = -2;  // mirrored: its front faces away
  list.content.push_back(turned);
  EXPECT_TRUE(Near(At(Frame(list), 32, 32), {0, 0, 0, 255}));
  list.content[0].bothSides = true;
  EXPECT_TRUE(Near(At(Frame(list), 32, 32), {255, 0, 0, 255}));
}

TEST_F(GlDrawing, AMeshChangedInPlaceAndAPictureReplacedAreDrawnAnew) {
  auto mesh = std::make_shared<Mesh>(*UnitSquare());
  DrawList list = Empty();
  MeshDraw d = Square(0.9f, {});
  d.mesh = mesh;
  d.texture = SolidPicture(2, 2, {0, 1, 0, 1});
  list.content.push_back(d);
  EXPECT_TRUE(Near(At(Frame(list), 10, 32), {0, 255, 0, 255}));

  // The square shrinks to its right half; the picture turns red.
  for (Vec3& v : mesh->vertices) v.x = std::max(v.x, 0.0f);
  list.content[0].texture = SolidPicture(2, 2, {1, 0, 0, 1});
  const Picture frame = Frame(list);
  EXPECT_TRUE(Near(At(frame, 10, 32), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(At(frame, 50, 32), {255, 0, 0, 255}));
}

TEST_F(GlDrawing, ALiveFeedShowsEachNewPictureWhateverItsSize) {
  struct Shown {
    int size;
    Color color;
  };
  const Shown feed[] = {{4, {1, 0, 0, 1}}, {4, {0, 1, 0, 1}}, {8, {0, 0, 1, 1}}, {4, {1, 1, 0, 1}}, {4, {0, 1, 1, 1}}};
  DrawList list = Empty();
  list.cameraImage.push_back(Rect(0, 0, kSize, kSize, {}));
  for (const Shown& shown : feed) {
    // The last frame's picture goes when the next one comes, as a camera's does.
    list.cameraImage[0].texture = SolidPicture(shown.size, shown.size, shown.color);
    const Color c = shown.color;
    EXPECT_TRUE(Near(At(Frame(list), 32, 32), {int(c.r * 255), int(c.g * 255), int(c.b * 255), 255}))
        << shown.size << " px, " << c.r << " " << c.g << " " << c.b;
  }
}

TEST_F(GlDrawing, BrokenMeshesAndPicturesDrawWhatIsSound) {
  auto mesh = std::make_shared<Mesh>(*UnitSquare());
  mesh->triangles.insert(mesh->triangles.end(), {0, 1, 99, 2});  // a triangle past the vertices and a stray index
  mesh->normals.clear();
  mesh->uv.clear();
  DrawList list = Empty();
  MeshDraw d = Square(0.9f, {0, 1, 1, 1});
  d.mesh = mesh;
  d.texture = std::make_shared<const Picture>(Picture{3, 3, {1, 2, 3}});  // bytes short: plain white
  list.content.push_back(d);
  list.content.push_back(Square(0.8f, {}));
  list.content.back().mesh = std::make_shared<const Mesh>();
  EXPECT_TRUE(Near(At(Frame(list), 32, 32), {0, 255, 255, 255}));
}

TEST_F(GlDrawing, AFrameOfNoSizeIsAGlError) {
  DrawList list;
  EXPECT_THROW(renderer->Draw(list), GlError);
}

TEST(WindowGlOutput, DrawsIntoTheFramebufferTheWindowHasBound) {
  // The off-screen output plays the window: its context is current and its
  // framebuffer bound when the frame is asked for.
  auto window = EglHeadlessOutput::Create();
  window->MakeCurrent();
  window->FramebufferFor(kSize, kSize);
  GlRenderer renderer(std::make_unique<WindowGlOutput>());
  DrawList list = Empty({0, 1, 0, 1});
  renderer.Draw(list);
  Picture frame;
  renderer.ReadFrame(frame);
  EXPECT_TRUE(Near(At(frame, 10, 10), {0, 255, 0, 255}));
}

}  // namespace
}  // namespace orvella
