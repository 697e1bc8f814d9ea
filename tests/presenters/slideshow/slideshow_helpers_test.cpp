// The slideshow kind's helpers: a controller that hands pictures to the
// slideshow's material and starts the widget, and an image played from
// numbered pictures built into the app.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/animator.h"
#include "platform/ui/image_slot.h"
#include "platform/ui/slideshow_widget.h"
#include "presenters/slideshow/image_sequence_single_texture.h"
#include "presenters/slideshow/slide_show_controller.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

using Texts = std::vector<std::string>;

// The controller works one frame late, so the test looks at the material after each of two frames.
// The material and both pictures are shared pointers made outside the scene, which lets the test
// compare the very objects it handed over.
TEST(SlideShowController, OneFrameAfterItStartsTheLastPictureStaysOnTheMaterialAndTheWidgetStarts) {
  testing::TestHost host;
  auto material = std::make_shared<UiMaterial>();
  const auto first = std::make_shared<const Picture>(Picture{1, 1, {0, 0, 0, 255}});
  const auto last = std::make_shared<const Picture>(Picture{1, 1, {9, 9, 9, 255}});
  host.LoadScene([&](Scene& s) {
    SceneObject& slides = s.CreateObject("Slides");
    SceneObject& slide = s.CreateObject("slide", &slides);
    slide.Add<Animator>().AddState({"open", 1});
    slide.Add<ImageSlot>();
    s.CreateObject("Widget").Add<SlideshowWidget>().slideSource = &slides;
    auto& controller = s.CreateObject("Controller").Add<SlideShowController>();
    controller.imageMaterial = material;
    controller.slideImageCollection = {first, last};
  });
  // After the first frame nothing may have happened yet, neither on the material nor in the
  // journal; with a single Step the checks below would come too early.
  host.Step();
  EXPECT_EQ(material->mainTexture, nullptr);
  EXPECT_TRUE(host.world().journal().Texts("slide").empty());
  host.Step();
  EXPECT_EQ(material->mainTexture, last);
  // The fields are path, file, mask and origin. The slot was never given a picture, so a dash
  // fills the file's place.
  EXPECT_EQ(host.world().journal().Texts("slide"), (Texts{"Slides/slide - Radial360 0"}));
}

TEST(SlideShowController, WithoutAWidgetItSaysSo) {
  testing::TestHost host;
  host.LoadScene([](Scene& s) { s.CreateObject("Controller").Add<SlideShowController>(); });
  // Two frames, because the controller does its work in the frame after it starts.
  host.Step(2);
  EXPECT_TRUE(host.world().log().Contains("No slideshow widget in the scene"));
}

// Both pointers stay null until Build has loaded the scene, and they point at components of that
// scene, so a test calls Build before anything else.
class ImageSequence : public ::testing::Test {
 protected:
  void Build(std::int32_t frames) {
    host.LoadScene([&](Scene& s) {
      SceneObject& object = s.CreateObject("Sequence");
      image = &object.Add<ImageSlot>();
      sequence = &object.Add<ImageSequenceSingleTexture>();
      sequence->folderName = "Loading";
      sequence->imageSequenceName = "spin";
      sequence->numberOfFrames = frames;
    });
  }
  // The picture shown after each frame.
  Texts ShownOver(int frames) {
    // Each name is read right after its frame, so entry 0 is what the first frame left on the
    // slot.
    Texts names;
    for (int i = 0; i < frames; ++i) {
      host.Step();
      names.push_back(image->spriteName());
    }
    return names;
  }

  testing::TestHost host;
  ImageSlot* image = nullptr;
  ImageSequenceSingleTexture* sequence = nullptr;
};

// With three frames the counter runs 1, 2, 0, 1: the first name seen is spin01, and spin00 appears
// only after the wrap.
TEST_F(ImageSequence, FramesShowOnePerFrameWithTwoDigitsAndWrapToZero) {
  Build(3);
  EXPECT_EQ(ShownOver(4), (Texts{"Loading/spin01", "Loading/spin02", "Loading/spin00", "Loading/spin01"}));
  EXPECT_TRUE(host.world().log().Contains("Loading/spin02"));
  // Two digits are a minimum width, so 122 moves on to a three-digit 123. The frame count is
  // raised as well, because 123 would lie beyond a sequence of three.
  sequence->frameCounter = 122;
  sequence->numberOfFrames = 200;
  EXPECT_EQ(ShownOver(1), (Texts{"Loading/spin123"}));
}

TEST_F(ImageSequence, PlayAdvancesOneFrameAfterItsDelayButNeverPastTheLast) {
  Build(3);
  host.Step();
  // Advance runs frames too, and each of them would move an enabled sequence on by one.
  sequence->SetEnabled(false);  // only Play moves it now
  ASSERT_EQ(sequence->frameCounter, 1);
  sequence->Play(0.5f);
  // 0.4 s is still short of the 0.5 s delay; the next 0.2 s bring the total to 0.6 s and pass it.
  host.Advance(0.4);
  EXPECT_EQ(sequence->frameCounter, 1);
  host.Advance(0.2);
  EXPECT_EQ(sequence->frameCounter, 2);
  EXPECT_EQ(image->spriteName(), "Loading/spin02");
  // The counter is at 2, the last of frames 0 to 2. Play stops there, while the frame-by-frame run
  // would go back to 0.
  sequence->Play(0);
  host.Advance(0.1);
  EXPECT_EQ(sequence->frameCounter, 2) << "no wrap";
}

}  // namespace
}  // namespace orvella
