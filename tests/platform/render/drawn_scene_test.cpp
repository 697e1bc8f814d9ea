// Whole scenes drawn headless: a fixed scene against its stored picture, and
// label texts where the labels are.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ar/image_target.h"
#include "platform/ar/target_finder.h"
#include "platform/engine/camera.h"
#include "platform/engine/renderer.h"
#include "platform/media/surface.h"
#include "platform/render/font.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/png_file.h"
#include "platform/render/screen.h"
#include "platform/render/still_camera_feed.h"
#include "platform/render/ui_layer.h"
#include "platform/ui/button.h"
#include "platform/ui/image_slot.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "tests/platform/render/pictures.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

using testing::At;
using testing::GradientPicture;
using testing::Pixel;
using testing::SolidPicture;

// The stored picture lives in the source tree, so an update run changes a source file, while
// pictures kept for a look go to the build tree.
const std::filesystem::path kGoldenFolder = std::filesystem::path(ORVELLA_SOURCE_DIR) / "tests/platform/render/golden";

// Starts as a copy filled with `a`, then overwrites the four bytes of each pixel whose cell column
// and row add up to an odd number. With cells of 25, pixel (30, 0) lies in column 1, row 0, and so
// takes `b`. The second colour goes through SolidPicture too, so both are rounded to bytes in the
// same way.
std::shared_ptr<const Picture> Checker(int size, int cell, Color a, Color b) {
  auto p = std::make_shared<Picture>(*SolidPicture(size, size, a));
  const auto other = SolidPicture(1, 1, b);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if ((x / cell + y / cell) % 2)
        std::copy_n(other->rgba.begin(), 4, p->rgba.begin() + (y * size + x) * 4);
  return p;
}

std::shared_ptr<Mesh> Cube() {
  auto mesh = std::make_shared<Mesh>();
  // The bits of `i` choose the corner: bit 0 sets the sign of x, bit 1 of y and bit 2 of z. Corner
  // 5 is (0.5, -0.5, 0.5).
  for (int i = 0; i < 8; ++i)
    mesh->vertices.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
  // Two triangles a face, in the order -z, +z, -x, +x, +y, -y. Each is wound so that the cross
  // product of its edges points out of the cube: 0, 2, 3 gives -z. Keep that winding when changing
  // an index, because a model shows only its front faces.
  mesh->triangles = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 4, 6, 0, 6, 2,
                     1, 3, 7, 1, 7, 5, 2, 6, 7, 2, 7, 3, 0, 1, 5, 0, 5, 4};
  return mesh;
}

// A picture of the frame as the file tool shows it, written next to the
// build for a look when a comparison fails.
std::filesystem::path KeepForALook(const Picture& frame, const std::string& name) {
  // Callers put this call in the message of an expectation, which gtest evaluates only on failure,
  // so a passing run writes no picture.
  const auto file = std::filesystem::path(ORVELLA_BINARY_DIR) / (name + ".png");
  WritePng(frame, file);
  return file;
}

class DrawnScene : public ::testing::Test {
 protected:
  DrawnScene() {
    host.device().SetScreenSize({360, 640});
    screen.Attach();
  }
  // Every call moves the host on by one step before reading, so changes made to the scene since
  // the last call are in the picture.
  Picture Frame() {
    host.Step();
    Picture frame;
    screen.ReadFrame(frame);
    return frame;
  }

  testing::TestHost host;
  std::unique_ptr<GlRenderer> renderer = MakeHeadlessGlRenderer();
  StillCameraFeed feed;
  // Declared last because it is built from the host's world, the renderer and the feed: they exist
  // before it and are destroyed after it.
  Screen screen{host.world(), *renderer, feed};
};

// The camera scene in small: a camera picture, a printed poster with a video
// surface on it and a lit box beside it, and the UI layer over them.
void BuildFixedScene(Scene& s) {
  SceneObject& eye = s.CreateObject("ARCamera");
  eye.SetTag(Camera::kMainTag);
  eye.transform().SetPosition({0, 0, -4});
  eye.Add<Camera>();

  // The test finds this object by its name to track the poster under it, so the two strings must
  // stay the same.
  SceneObject& holder = s.CreateObject("targetTemplate2D");
  holder.Add<ImageTarget>();
  SceneObject& video = s.CreateObject("m_Video", &holder);
  // 0.8 by 0.45 is a 16:9 shape. This surface is given no frame, unlike the one under the follow
  // panel below.
  video.transform().SetLocalScale({0.8f, 0.45f, 1});
  video.transform().SetLocalPosition({0, -0.1f, 0});
  video.Add<Surface>();
  SceneObject& box = s.CreateObject("box", &holder);
  box.transform().SetLocalPosition({0.8f, 1.1f, 0});
  box.transform().SetLocalEulerDegrees({30, 40, 0});
  box.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
  auto& look = box.Add<Renderer>();
  look.mesh = Cube();
  look.material.color = {1, 0.55f, 0.1f, 1};

  SceneObject& title = s.CreateObject("title");
  title.transform().SetLocalPosition({0, 820, 0});
  title.Add<Label>("Orvella").SetColor({1, 0.9f, 0.2f, 1});
  SceneObject& dial = s.CreateObject("dial");
  dial.transform().SetLocalPosition({-330, 560, 0});
  auto& image = dial.Add<ImageSlot>();
  // Cells of 25 in a picture of 200 make a board of 8 by 8, which makes the edge of the partial
  // fill easy to place.
  image.SetSprite(MakeSprite(Checker(200, 25, {1, 1, 1, 1}, {0.2f, 0.5f, 0.9f, 1})));
  image.SetFilled(true);
  image.SetFillMethod(FillMethod::Radial360);
  image.SetFillAmount(0.7f);
  SceneObject& play = s.CreateObject("myButtonPlayVideo");
  play.transform().SetLocalPosition({0, -700, 0});
  play.Add<Button>();
  s.CreateObject("Text", &play).Add<Label>("Play");
  SceneObject& follow = s.CreateObject("myPanelVideoFollow");
  follow.Add<UiLayer>();
  follow.transform().SetLocalPosition({250, -420, 0});
  follow.transform().SetLocalScale({0.5f, 0.5f, 1});
  s.CreateObject("m_Follow", &follow).Add<Surface>().SetFrame(GradientPicture(16, 9));
}

TEST_F(DrawnScene, AFixedSceneMatchesItsStoredPicture) {
  feed.Show(GradientPicture(64, 48));
  std::filesystem::path posters = std::filesystem::path(ORVELLA_BINARY_DIR) / "render-test-targets";
  std::filesystem::create_directories(posters / "poster");
  // The folder and the file both carry the id "poster" that the search result below names. The
  // picture is on disk before the feed is pointed at its folder.
  WritePng(*Checker(64, 8, {0.9f, 0.9f, 0.85f, 1}, {0.8f, 0.1f, 0.1f, 1}), posters / "poster" / "poster.png");
  feed.SetTargetFolder(posters);
  // The scene has to be loaded before TrackUnder, which takes an object found in it.
  host.LoadScene(BuildFixedScene);
  TargetFinder finder(host.world(), host.tracking());
  finder.TrackUnder(SearchResult{"poster", "uid-poster", std::nullopt}, *host.world().scene()->Find("targetTemplate2D"))
      ->SetState(TrackingState::Tracked);

  const Picture frame = Frame();
  const auto golden = kGoldenFolder / "fixed_scene.png";
  // It is enough that the variable is set, whatever its value. The run then stores its own frame
  // and is reported as skipped, and nothing is compared.
  if (std::getenv("ORVELLA_UPDATE_GOLDEN")) {
    WritePng(frame, golden);
    GTEST_SKIP() << "wrote " << golden;
  }
  const auto stored = ReadPictureFile(golden);
  // The loop below indexes both pictures with one offset, so a different size has to end the test
  // here.
  ASSERT_EQ(stored->width, frame.width);
  ASSERT_EQ(stored->height, frame.height);
  // Rasterisers may round an edge differently: a few pixels may stray, none far.
  int astray = 0, worst = 0;
  for (std::size_t i = 0; i < frame.rgba.size(); i += 4) {
    // A pixel is judged by its worst colour channel, and alpha is left out. A difference of 12
    // still passes; 13 makes the pixel count as astray.
    int pixelWorst = 0;
    for (std::size_t c = 0; c < 3; ++c) pixelWorst = std::max(pixelWorst, std::abs(frame.rgba[i + c] - stored->rgba[i + c]));
    worst = std::max(worst, pixelWorst);
    astray += pixelWorst > 12;
  }
  // A frame of 360 by 640 has 230400 pixels, so up to 1152 may stray.
  EXPECT_LE(astray, frame.width * frame.height / 200) << "worst " << worst << "; see " << KeepForALook(frame, "fixed_scene");
}

// Where a label's ink is on the frame, as a box in pixels from the top-left.
struct Ink {
  // The start values lie outside any frame used here, so the first ink pixel replaces all four.
  // Without ink the box stays inside out, with right less than left.
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};
// A pixel is ink when its red, green or blue is more than 40 from the background, which leaves out
// the faintest edges of letters. Both ends are inclusive, so `right - left` is one less than the
// number of columns.
Ink InkOf(const Picture& frame, Pixel background) {
  Ink ink;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x)
      if (!testing::Near(At(frame, x, y), background, 40))
        ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x), std::max(ink.bottom, y)};
  return ink;
}

TEST_F(DrawnScene, LabelTextsShowWhereTheLabelsAreAtTheirSize) {
  // Replaces the fixture's 360 by 640 before the scene is loaded. At a quarter scale the label's
  // 400 units become 100 pixels above the middle row 240, hence row 140, and the middle column is
  // 135.
  host.device().SetScreenSize({270, 480});
  const std::string text = "Scarica il video?";
  host.LoadScene([&](Scene& s) {
    SceneObject& question = s.CreateObject("Question");
    question.transform().SetLocalPosition({0, 400, 0});
    question.transform().SetLocalScale({2, 2, 1});
    question.Add<Label>(text).SetColor({0, 0, 0, 1});
  });
  const Picture frame = Frame();
  const Ink ink = InkOf(frame, {128, 128, 128, 255});
  // 2 x 40 units a line at a quarter scale: letters up to 20 pixels high, centred on (135, 140).
  const float expectedWidth = Font::Load(Font::DefaultFile())->Width(text, 40) * 2 * 0.25f;
  // The 8 percent leaves room for the blank margins beside the first and last letters, which Width
  // counts and ink does not.
  EXPECT_NEAR(ink.right - ink.left, expectedWidth, expectedWidth * 0.08f) << KeepForALook(frame, "label_text");
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 135, 2);
  EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 140, 4);
  EXPECT_LE(ink.bottom - ink.top, 20);
  EXPECT_GE(ink.bottom - ink.top, 12);
  // Another text leaves other ink: the letters are the label's own.
  host.world().scene()->Find("Question")->ComponentOf<Label>()->SetText("Si");
  // Frame runs twice here, once for each edge; the label does not change in between, so both show
  // the same text. Two letters in place of seventeen characters must take less than a third of the
  // width.
  EXPECT_LT(InkOf(Frame(), {128, 128, 128, 255}).right - InkOf(Frame(), {128, 128, 128, 255}).left, expectedWidth / 3);
}

}  // namespace
}  // namespace orvella
