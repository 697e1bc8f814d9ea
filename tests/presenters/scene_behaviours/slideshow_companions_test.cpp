// The slideshow's companions: a loader that copies the slide template once
// per picture and starts the widget, and a forwarder of clicks on a slide.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image_slot.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/slideshow_widget.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_camera.h"
#include "presenters/scene_behaviours/image_loader.h"
#include "presenters/scene_behaviours/select_image.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

// Build makes a scene with a hidden slide template, a loader holding three named pictures and, if
// asked, a slideshow widget. The loader fills the object "Slides" with copies of the template, and
// the widget shows slides from that same object. The tests step frame by frame, since the copies
// appear only in the second frame, and then look at the copies, the journal and the log. Taps on a
// copy check that its SelectImage reaches the widget, or does nothing when there is none.
class SlideshowCompanions : public ::testing::Test {
 protected:
  // A hidden template away from the origin: a button with a click forwarder
  // and an animator, its picture on a child.
  void Build(bool withWidget) {
    host.LoadScene([&](Scene& s) {
      s.CreateObject("UICamera").Add<UiCamera>();
      SceneObject& slides = s.CreateObject("Slides");
      if (withWidget) s.CreateObject("Widget").Add<SlideshowWidget>().slideSource = &slides;
      SceneObject& templ = s.CreateObject("Slide");
      // The template is inactive and off-centre, so the checks that copies are active and at zero
      // prove that the loader sets both instead of leaving what was copied.
      templ.SetActiveFlag(false);
      templ.transform().SetLocalPosition({300, 40, 0});
      Animator& animator = templ.Add<Animator>();
      for (const char* trigger : {"open", "show", "hide"}) animator.AddState({trigger, 1, false});
      templ.Add<Button>();
      templ.Add<SelectImage>();
      s.CreateObject("Picture", &templ).Add<ImageSlot>();
      loader = &s.CreateObject("Loader").Add<ImageLoader>();
      loader->imagePrefab = &templ;
      loader->slideSource = &slides;
      for (const char* file : {"a.jpg", "b.jpg", "c.jpg"})
        loader->slideImageCollection.push_back(MakeSprite(std::make_shared<Picture>(), {0.5f, 0.5f}, 100, file));
    });
  }
  SceneObject& Slides() { return *host.world().scene()->Find("Slides"); }
  std::vector<std::string> Pictures() {
    std::vector<std::string> files;
    // Goes through the slides in child order, so comparing the result checks the order of the
    // copies as well as their pictures.
    for (SceneObject* slide : Slides().children())
      files.push_back(slide->FindChild("Picture")->ComponentOf<ImageSlot>()->spriteName());
    return files;
  }

  testing::TestHost host;
  ImageLoader* loader = nullptr;
};

TEST_F(SlideshowCompanions, TheLoaderCopiesTheTemplatePerPictureAFrameAfterItStartsAndStartsTheWidget) {
  Build(true);
  host.Step();
  EXPECT_TRUE(Slides().children().empty()) << "not in the frame it starts";
  host.Step();
  EXPECT_EQ(Pictures(), (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg"}));
  for (SceneObject* slide : Slides().children()) {
    EXPECT_TRUE(slide->activeInTree());
    EXPECT_EQ(slide->transform().localPosition(), Vec3::Zero());
  }
  const auto shown = host.world().journal().Texts("slide");
  // Exactly one line means the widget was started once, after all the copies existed, and not once
  // per copy.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("c.jpg"), std::string::npos) << "the last copy shows first: " << shown[0];
}

TEST_F(SlideshowCompanions, AClickOnACopiedSlideReachesTheWidget) {
  Build(true);
  host.Step(2);
  host.Advance(1.5);  // past the opening transition, which holds clicks
  PointerInput pointer(host.world());
  // The template is never tapped, only its second copy, so the button and the forwarder must both
  // have survived the copying.
  ASSERT_TRUE(pointer.Tap(*Slides().children()[1]));
  EXPECT_TRUE(host.world().log().Contains("You are clicked on the Picture"));
}

TEST_F(SlideshowCompanions, WithoutAWidgetTheSlidesAreMadeAndTheLogSaysSo) {
  Build(false);
  host.Step(2);
  // A missing widget must not stop the loader: the slides are still made and only the start of the
  // show is left out.
  EXPECT_EQ(Pictures().size(), 3u);
  EXPECT_TRUE(host.world().log().Contains("ImageLoader: no slideshow in the scene"));
  PointerInput pointer(host.world());
  ASSERT_TRUE(pointer.Tap(*Slides().children()[0]));  // nothing to tell: no crash, no line
  EXPECT_FALSE(host.world().log().Contains("You are clicked on"));
}

}  // namespace
}  // namespace orvella
