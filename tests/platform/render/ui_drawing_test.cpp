// The UI layer as screen batches: where widgets land on the screen, what is
// left out, and the order they are drawn in.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ar/image_target.h"
#include "platform/media/surface.h"
#include "platform/render/font.h"
#include "platform/render/frame_looks.h"
#include "platform/render/ui_drawing.h"
#include "platform/ui/button.h"
#include "platform/ui/drawable.h"
#include "platform/ui/image_slot.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "tests/platform/render/pictures.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

using testing::SolidPicture;

class UiDrawing : public ::testing::Test {
 protected:
  // Shared by the whole suite, so the font file is loaded once rather than for each test.
  static void SetUpTestSuite() { font = Font::Load(Font::DefaultFile()); }
  static void TearDownTestSuite() { font.reset(); }

  // Even an empty scene has to be loaded first, because scene() dereferences the world's scene
  // unchecked.
  UiDrawing() { host.LoadScene([](Scene&) {}); }

  Scene& scene() { return *host.world().scene(); }
  SceneObject& Make(const std::string& name, SceneObject* parent = nullptr) { return scene().CreateObject(name, parent); }
  // Each call makes its own picture, so a batch can be traced to its image by comparing texture
  // pointers.
  ImageSlot& Image(SceneObject& o, int width, int height, Color c = {}) {
    auto& image = o.Add<ImageSlot>();
    image.SetSprite(MakeSprite(SolidPicture(width, height, c)));
    return image;
  }
  // The default screen is half the 1080 x 1920 reference, so lengths in UI units halve in pixels;
  // tests that pass 1080 x 1920 read them one to one.
  std::vector<ScreenBatch> Draw(int width = 540, int height = 960) {
    std::vector<ScreenBatch> out;
    DrawUiLayer(scene(), UiLayerFrame::For(width, height), *font, out);
    return out;
  }

  static inline std::shared_ptr<const Font> font;
  testing::TestHost host;
};

struct Bounds {
  float left, bottom, right, top;
};
Bounds BoundsOf(const ScreenBatch& b) {
  // Starts inside out so that the first vertex sets every side. A batch with no vertices stays
  // that way, with left greater than right.
  Bounds out{1e9f, 1e9f, -1e9f, -1e9f};
  for (const ScreenVertex& v : b.vertices)
    out = {std::min(out.left, v.x), std::min(out.bottom, v.y), std::max(out.right, v.x), std::max(out.top, v.y)};
  return out;
}

TEST_F(UiDrawing, TheLayerIsAReferenceScreenScaledToFitAndCentred) {
  struct Case {
    int width, height;
    float scale;
  };
  // The smaller of the two ratios to 1080 x 1920 wins. 1080 x 960 gives 1 and 0.5, so 0.5; 2160 x
  // 1920 gives 2 and 1, so 1, with the spare width shared between both sides.
  for (Case c : {Case{1080, 1920, 1}, Case{540, 960, 0.5f}, Case{1080, 960, 0.5f}, Case{2160, 1920, 1}}) {
    const UiLayerFrame frame = UiLayerFrame::For(c.width, c.height);
    EXPECT_FLOAT_EQ(frame.scale, c.scale) << c.width << "x" << c.height;
    EXPECT_EQ(frame.ToPixels({0, 0}), (Vec2{c.width / 2.0f, c.height / 2.0f}));
    // At 540 x 960 this is (270 + 50, 480 - 100) = (320, 380): the offset is scaled, the centre is
    // not, and y grows upwards.
    EXPECT_EQ(frame.ToPixels({100, -200}), (Vec2{c.width / 2.0f + 100 * c.scale, c.height / 2.0f - 200 * c.scale}));
  }
}

TEST_F(UiDrawing, AnImageShowsItsSpriteAtItsPixelSizeOnItsPivotThroughItsParents) {
  SceneObject& panel = Make("panel");
  panel.transform().SetLocalPosition({100, 50, 0});
  SceneObject& icon = Make("icon", &panel);
  // The depth of 7 must have no effect on where the icon lands.
  icon.transform().SetLocalPosition({-20, 10, 7});
  ImageSlot& image = Image(icon, 40, 20, {1, 0, 0, 1});
  image.SetColor({0.5f, 1, 1, 0.25f});

  const auto batches = Draw();
  ASSERT_EQ(batches.size(), 1u);
  // UI point (80, 60) is pixel (270 + 40, 480 + 30) at half scale; the box is 20 x 10 pixels about it.
  const Bounds b = BoundsOf(batches[0]);
  EXPECT_FLOAT_EQ(b.left, 300);
  EXPECT_FLOAT_EQ(b.right, 320);
  EXPECT_FLOAT_EQ(b.bottom, 505);
  EXPECT_FLOAT_EQ(b.top, 515);
  EXPECT_EQ(batches[0].texture, image.sprite()->picture);
  // The batch carries only the widget's tint; the sprite's own red stays in its texture.
  EXPECT_EQ(batches[0].color, (Color{0.5f, 1, 1, 0.25f}));
}

TEST_F(UiDrawing, ScaleAndTurnShapeTheBoxAndThePivotSitsOnThePosition) {
  SceneObject& o = Make("turned");
  o.transform().SetLocalScale({2, 3, 1});
  o.transform().SetLocalEulerDegrees({0, 0, 90});
  auto& image = o.Add<ImageSlot>();
  // A pivot of (0, 0) is the sprite's lower left corner, so the box grows from the object's
  // position instead of lying around it.
  image.SetSprite(MakeSprite(SolidPicture(10, 10, {}), {0, 0}));
  // Scaled, the box spans x 0 to 20 and y 0 to 30. The quarter turn sends (x, y) to (-y, x), so it
  // then spans x -30 to 0 and y 0 to 20 about the centre (540, 960).
  const Bounds b = BoundsOf(Draw(1080, 1920)[0]);
  // 20 wide by 30 high from the pivot at the centre, turned a quarter counter-clockwise.
  EXPECT_NEAR(b.left, 540 - 30, 1e-3f);
  EXPECT_NEAR(b.right, 540, 1e-3f);
  EXPECT_NEAR(b.bottom, 960, 1e-3f);
  EXPECT_NEAR(b.top, 960 + 20, 1e-3f);
}

// A presenter's widgets sit under its tracked template: the template's
// tracked pose (and anything above it) neither moves nor turns them.
TEST_F(UiDrawing, AWidgetUnderATrackedImageKeepsItsScreenPlace) {
  SceneObject& world = Make("world");
  world.transform().SetLocalPosition({7, 0, 0});
  SceneObject& tracked = Make("targetTemplate", &world);
  tracked.Add<ImageTarget>();
  // Position, turn and scale are all far from neutral, so if any one of them reached the icon its
  // box would move, tilt or shrink.
  tracked.transform().SetLocalPosition({0.2f, -0.1f, 3});
  tracked.transform().SetLocalEulerDegrees({10, -20, 30});
  tracked.transform().SetLocalScale({0.3f, 0.3f, 0.3f});
  SceneObject& icon = Make("icon", &tracked);
  icon.transform().SetLocalPosition({-20, 10, 0});
  Image(icon, 40, 20);
  const Bounds b = BoundsOf(Draw()[0]);
  // As for an icon at UI point (-20, 10) with no parent: pixel (260, 485), 20 x 10 about it.
  EXPECT_NEAR(b.left, 250, 1e-3f);
  EXPECT_NEAR(b.right, 270, 1e-3f);
  EXPECT_NEAR(b.bottom, 480, 1e-3f);
  EXPECT_NEAR(b.top, 490, 1e-3f);
}

TEST_F(UiDrawing, AFilledImageShowsOnlyItsUncoveredPartWithTheMatchingTexels) {
  ImageSlot& image = Image(Make("bar"), 100, 10);
  image.SetFilled(true);
  image.SetFillMethod(FillMethod::Horizontal);
  image.SetFillAmount(0.25f);
  const auto batches = Draw(1080, 1920);
  ASSERT_EQ(batches.size(), 1u);
  const Bounds b = BoundsOf(batches[0]);
  // The full bar would run from 540 - 50 = 490 to 590; a quarter of its 100 pixels ends at 515, so
  // it fills from the left.
  EXPECT_FLOAT_EQ(b.left, 490);
  EXPECT_FLOAT_EQ(b.right, 515);
  float highestU = 0;
  for (const ScreenVertex& v : batches[0].vertices) highestU = std::max(highestU, v.u);
  // The texture coordinates are cut with the box. Left at 1, the whole sprite would be squeezed
  // into the visible quarter.
  EXPECT_FLOAT_EQ(highestU, 0.25f);

  image.SetFillAmount(0);
  // An empty fill gives no batch at all, not one of zero width.
  EXPECT_TRUE(Draw().empty());
}

TEST_F(UiDrawing, HiddenObjectsDisabledWidgetsAndSpritelessImagesDrawNothing) {
  SceneObject& hidden = Make("hidden");
  hidden.SetActiveFlag(false);
  // The image itself is active and enabled; it is the inactive parent that hides it.
  Image(Make("under hidden", &hidden), 10, 10);
  Image(Make("disabled"), 10, 10).SetEnabled(false);
  Make("no sprite").Add<ImageSlot>();
  Make("no text").Add<Label>();
  Make("disabled button").Add<Button>().SetEnabled(false);
  EXPECT_TRUE(Draw().empty());
}

TEST_F(UiDrawing, AButtonIsAPlateUnlessItHasAnImageAndItsLabelGoesOnTop) {
  SceneObject& plain = Make("plain");
  plain.Add<Button>();
  Make("Text", &plain).Add<Label>("Yes");
  SceneObject& pictured = Make("pictured");
  pictured.Add<Button>();
  Image(pictured, 30, 30);

  const auto batches = Draw(1080, 1920);
  // The plate and label of the first button, then the image of the second. A fourth batch would
  // mean a plate had been drawn behind that image.
  ASSERT_EQ(batches.size(), 3u);
  // A batch without a texture is filled with its colour alone.
  EXPECT_EQ(batches[0].texture, nullptr);
  EXPECT_EQ(batches[0].color, frame_looks::kButtonPlate);
  const Bounds plate = BoundsOf(batches[0]);
  EXPECT_FLOAT_EQ(plate.right - plate.left, frame_looks::kButtonPlateSize.x);
  EXPECT_EQ(batches[1].texture, font->atlas()) << "the label over the plate";
  EXPECT_EQ(batches[2].texture, pictured.ComponentOf<ImageSlot>()->sprite()->picture) << "no plate under an image";
}

TEST_F(UiDrawing, APlateWidensToHoldALongLabelAndAClearOneDrawsNothing) {
  SceneObject& wide = Make("wide");
  wide.Add<Button>();
  wide.Add<Label>("Place a model on the floor");
  SceneObject& clear = Make("clear");
  clear.Add<Button>();
  // The button itself stays enabled; the zero alpha of the Drawable on the same object is what
  // takes its plate away.
  clear.Add<Drawable>().SetAlpha(0);

  const auto batches = Draw(1080, 1920);
  ASSERT_EQ(batches.size(), 2u) << "the wide plate and its label only";
  const Bounds plate = BoundsOf(batches[0]), text = BoundsOf(batches[1]);
  EXPECT_GT(plate.right - plate.left, frame_looks::kButtonPlateSize.x);
  // The widened plate has to reach past the text on both sides, not just match its width.
  EXPECT_LT(plate.left, text.left);
  EXPECT_GT(plate.right, text.right);
}

TEST_F(UiDrawing, ParentsComeBeforeChildrenAndSiblingsInTheOrderTheyWereMade) {
  SceneObject& back = Make("back");
  Image(back, 10, 10, {1, 0, 0, 1});
  SceneObject& front = Make("front");
  Image(front, 10, 10, {0, 0, 1, 1});
  // Made last but drawn second: the tree is walked parent first, then its children, then the next
  // sibling. Plain creation order would put it after the front image.
  Image(Make("child", &back), 10, 10, {0, 1, 0, 1});
  std::vector<std::shared_ptr<const Picture>> order;
  for (const ScreenBatch& b : Draw()) order.push_back(b.texture);
  const auto picture = [](SceneObject& o) { return o.ComponentOf<ImageSlot>()->sprite()->picture; };
  // Compares picture pointers, so the colours given above serve only to tell the images apart when
  // reading.
  EXPECT_EQ(order, (std::vector{picture(back), picture(*back.children()[0]), picture(front)}));
}

TEST_F(UiDrawing, ALabelIsItsTextCentredOnItsObjectInItsColour) {
  SceneObject& o = Make("title");
  o.transform().SetLocalPosition({0, 400, 0});
  auto& label = o.Add<Label>("Hello");
  label.SetColor({1, 0.5f, 0, 1});
  const auto batches = Draw(1080, 1920);
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(batches[0].color, (Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(batches[0].vertices.size(), 5u * 6u) << "two triangles a letter";
  const Bounds b = BoundsOf(batches[0]);
  EXPECT_NEAR((b.left + b.right) / 2, 540, 2);
  // The object sits 400 above the centre, at 960 + 400 = 1360. The slack is there because the ink
  // of the letters is not evenly spread about the middle of the line.
  EXPECT_NEAR((b.bottom + b.top) / 2, 1360, frame_looks::kLabelSize * 0.25f);
  // The ink stops short of the first and last letters' side bearings.
  const float advance = font->Width("Hello", frame_looks::kLabelSize);
  EXPECT_NEAR(b.right - b.left, advance, advance * 0.08f);
}

TEST_F(UiDrawing, OnlySurfacesBelowAUiLayerAreDrawnInIt) {
  SceneObject& panel = Make("follow");
  panel.Add<UiLayer>();
  Surface& flat = Make("m_Follow", &panel).Add<Surface>();
  // This one has no UiLayer above it, so it must add no batch here.
  Make("m_Video").Add<Surface>();
  const auto batches = Draw(1080, 1920);
  ASSERT_EQ(batches.size(), 1u);
  // No frame has been set yet, so the surface shows a plain placeholder colour at its UI size.
  EXPECT_EQ(batches[0].color, frame_looks::kNoVideoFrame);
  const Bounds b = BoundsOf(batches[0]);
  EXPECT_FLOAT_EQ(b.right - b.left, frame_looks::kUiSurfaceSize.x);

  flat.SetFrame(SolidPicture(4, 4, {0, 1, 0, 1}));
  const auto framed = Draw(1080, 1920);
  EXPECT_EQ(framed[0].texture, flat.frame());
  // Once there is a frame the placeholder colour has to go, or it would tint the video.
  EXPECT_EQ(framed[0].color, Color{});
}

}  // namespace
}  // namespace orvella
