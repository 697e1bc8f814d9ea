// The UI slideshow: animators that triggers move, copies of a slide
// template, and the widget stepping through its slides with fill masks.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image_slot.h"
#include "platform/ui/label.h"
#include "platform/ui/slideshow_widget.h"
#include "platform/ui/ui_object_copy.h"
#include "tests/platform/ui/ui_scene.h"

namespace orvella {
namespace {

using Texts = std::vector<std::string>;

// Each state takes one second at speed 1; "show" and "open" uncover the
// image, "hide" covers it.
void AddSlideAnimations(Animator& animator) {
  // The last two numbers are the fill at the start and the end, so "open" and "show" run from 0 to
  // 1 and "hide" from 1 to 0.
  animator.AddState({"open", 1, true, 0, 1});
  animator.AddState({"show", 1, true, 0, 1});
  animator.AddState({"hide", 1, true, 1, 0});
}

class Slideshow : public testing::UiScene {
 protected:
  // Frames of a tenth of a second.
  Slideshow() {
    widget.slideSource = &container;
    widget.settings.slideShowTime = 2;
    widget.settings.slideAnimationSpeed = 2;  // transitions of half a second
  }

  // Puts the animator on the slide object and the filled image on its child. The names carry the
  // file, by which Image() finds the image again, and the slide added last is the last child.
  SceneObject& AddSlide(const std::string& file) {
    SceneObject& slide = scene().CreateObject("slide-" + file, &container);
    AddSlideAnimations(slide.Add<Animator>());
    ImageSlot& image = scene().CreateObject("image-" + file, &slide).Add<ImageSlot>();
    image.SetSpriteName(file);
    image.SetFilled(true);
    return slide;
  }
  ImageSlot& Image(const std::string& file) {
    return *scene().Find("Canvas/Slides/slide-" + file + "/image-" + file)->ComponentOf<ImageSlot>();
  }
  // The files put on display, in order.
  Texts Shown() {
    Texts files;
    for (const std::string& line : Journaled("slide")) {
      // Takes the second word of the journal line, between the first space and the next. With no
      // second space the count is huge and substr stops at the line's end. A file name containing
      // a space would be cut.
      const auto file = line.find(' ') + 1;
      files.push_back(line.substr(file, line.find(' ', file) - file));
    }
    return files;
  }
  Texts ChildOrder() {
    Texts names;
    // The last child is the slide on display and the first is the next one forward: a, b, c shows
    // c, and a step moves a to the end, giving b, c, a.
    for (const SceneObject* child : container.children()) names.push_back(child->name());
    return names;
  }

  SceneObject& container = Make("Slides");
  SlideshowWidget& widget = Make("Widget").Add<SlideshowWidget>();
};

TEST_F(Slideshow, AnAnimatorMovesTheFillOverItsStateAtItsSpeedAndJournalsEveryTrigger) {
  SceneObject& slide = AddSlide("a.png");
  Animator& animator = *slide.ComponentOf<Animator>();
  ImageSlot& image = Image("a.png");
  EXPECT_EQ(animator.currentStateLength(), 0) << "at rest before any trigger";

  animator.SetSpeed(2);
  // The speed is set before the trigger and divides the state's length, 1 s / 2 = 0.5 s. It also
  // ends the journal line, as in "hide 2".
  animator.SetTrigger("hide");
  EXPECT_EQ(animator.currentState(), "hide");
  EXPECT_DOUBLE_EQ(animator.currentStateLength(), 0.5);
  EXPECT_FLOAT_EQ(image.fillAmount(), 1);
  host.Step(2);  // 0.2 s at speed 2: 0.4 of the state
  EXPECT_NEAR(image.fillAmount(), 0.6f, 1e-5);
  // 0.7 s at speed 2 is 1.4 of the state, past its end, so the fill must hold at 0 and not run
  // below it.
  host.Step(5);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0) << "stays at the end";

  animator.SetTrigger("spin");
  EXPECT_EQ(animator.currentState(), "hide") << "no state answers it";
  EXPECT_EQ(Journaled("anim"), (Texts{"Canvas/Slides/slide-a.png hide 2", "Canvas/Slides/slide-a.png spin 2"}));
}

TEST_F(Slideshow, ACopyOfATemplateKeepsItsTreeAndValuesButNotItsListenersAndIsShown) {
  SceneObject& templ = Make("Template");
  templ.transform().SetLocalPosition({5, 6, 0});
  AddSlideAnimations(templ.Add<Animator>());
  int clicks = 0;
  templ.Add<Button>().clickListeners().Add({this, "tap"}, [&](SceneObject&) { ++clicks; });
  SceneObject& picture = scene().CreateObject("Picture", &templ);
  ImageSlot& image = picture.Add<ImageSlot>();
  image.SetFilled(true);
  image.SetFillMethod(FillMethod::Vertical);
  image.SetFillAmount(0.25f);
  image.SetColor(Color{1, 0, 0, 1});
  SceneObject& caption = scene().CreateObject("Caption", &templ);
  caption.Add<Label>("hello");
  caption.SetActiveFlag(false);
  templ.SetActiveFlag(false);

  // With the original as parent, the copy joins the tree it is made from. If it were then met as
  // one more child to copy, it would take itself in again; its two children, Picture and Caption,
  // show that it was not.
  SceneObject& copy = CopyUiObject(templ, &templ);  // even under the original itself
  EXPECT_EQ(copy.Path(), "Canvas/Template/Template");
  EXPECT_TRUE(copy.activeFlag());
  EXPECT_EQ(copy.transform().localPosition(), (Vec3{5, 6, 0}));
  ASSERT_NE(copy.ComponentOf<Animator>(), nullptr);
  EXPECT_EQ(copy.ComponentOf<Animator>()->states().size(), 3u);
  const ImageSlot* copiedImage = copy.FindChild("Picture")->ComponentOf<ImageSlot>();
  ASSERT_NE(copiedImage, nullptr);
  EXPECT_NE(copiedImage, &image);
  EXPECT_TRUE(copiedImage->filled());
  EXPECT_EQ(copiedImage->fillMethod(), FillMethod::Vertical);
  EXPECT_FLOAT_EQ(copiedImage->fillAmount(), 0.25f);
  EXPECT_EQ(copiedImage->color(), (Color{1, 0, 0, 1}));
  const SceneObject* copiedCaption = copy.FindChild("Caption");
  EXPECT_FALSE(copiedCaption->activeFlag());
  EXPECT_EQ(copiedCaption->ComponentOf<Label>()->text(), "hello");
  EXPECT_EQ(copy.children().size(), 2u) << "the copy is not copied into itself";

  copy.ComponentOf<Button>()->Click();
  EXPECT_EQ(clicks, 0);
}

TEST_F(Slideshow, SlidesMadeInListingOrderShowTheLastFirstThenCycleAtTheirTimeAndTransition) {
  for (const char* file : {"a.png", "b.png", "c.png"}) AddSlide(file);
  widget.StartSlideshow();
  EXPECT_EQ(Shown(), (Texts{"c.png"}));
  EXPECT_EQ(Journaled("anim"), (Texts{"Canvas/Slides/slide-c.png open 1"}));

  // The first step comes after slideShowTime alone (no transition yet);
  // each later one after slideShowTime plus the half-second transition.
  EXPECT_NEAR(host.TimeWhen([&] { return Shown().size() == 2; }, 5), 2.0, 0.11);
  EXPECT_EQ(ChildOrder(), (Texts{"slide-b.png", "slide-c.png", "slide-a.png"}));
  EXPECT_FLOAT_EQ(widget.cycle().waitForNextClick(), 0.5f);
  // TimeWhen reports the time on the host's clock, not the time waited: 2 s + 2 s + 0.5 s = 4.5 s.
  // The tolerance of 0.11 allows for one frame of 0.1 s.
  const double second = host.TimeWhen([&] { return Shown().size() == 3; }, 5);
  EXPECT_NEAR(second, 4.5, 0.11);
  EXPECT_NEAR(host.TimeWhen([&] { return Shown().size() == 4; }, 5) - second, 2.5, 0.11);
  host.TimeWhen([&] { return Shown().size() == 5; }, 5);
  EXPECT_EQ(Shown(), (Texts{"c.png", "a.png", "b.png", "c.png", "a.png"}));
  const Texts anim = Journaled("anim");
  // Skips the "open" of the start and looks at the first step: the leaving slide is triggered
  // before the coming one, both at the transition speed 2.
  EXPECT_EQ(Texts(anim.begin() + 1, anim.begin() + 3),
            (Texts{"Canvas/Slides/slide-c.png hide 2", "Canvas/Slides/slide-a.png show 2"}));
}

TEST_F(Slideshow, EachMaskSetsItsKindOnBothSlidesWithOriginsAndTurnsByDirection) {
  struct Case {
    SlideMask mask;
    bool forward;
    int leavingOrigin, comingOrigin;
    bool leavingClockwise, comingClockwise;  // radial masks only
  };
  // Straight masks swap the two origins with the direction and leave the turn alone. Radial masks
  // keep origin 0 on both slides and turn them opposite ways, reversed when going backward.
  const Case cases[] = {
      {SlideMask::Horizontal, true, 0, 1, true, true},   {SlideMask::Vertical, true, 0, 1, true, true},
      {SlideMask::Horizontal, false, 1, 0, true, true},  {SlideMask::Radial90, true, 0, 0, false, true},
      {SlideMask::Radial180, true, 0, 0, false, true},   {SlideMask::Radial360, true, 0, 0, false, true},
      {SlideMask::Radial360, false, 0, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(SlideMaskName(c.mask)) + (c.forward ? " forward" : " backward"));
    for (SceneObject* old : container.children()) {
      // Destruction waits for the end of the frame, so a slide that is only destroyed would still
      // count among the container's children when the show starts below. Detaching takes it out at
      // once.
      old->transform().SetParent(nullptr, false);
      scene().Destroy(*old);
    }
    AddSlide("a.png");
    AddSlide("b.png");
    widget.settings.mask = c.mask;
    widget.StartSlideshow();
    // From b on display: forward to a, backward to a as well (two slides).
    if (c.forward)
      widget.NextImage();
    else
      widget.PreviousImage();
    const ImageSlot& leaving = Image("b.png");
    const ImageSlot& coming = Image("a.png");
    // The cast relies on the masks being numbered like the fill methods, so reordering either enum
    // alone breaks it.
    EXPECT_EQ(leaving.fillMethod(), static_cast<FillMethod>(c.mask));
    EXPECT_EQ(coming.fillMethod(), static_cast<FillMethod>(c.mask));
    EXPECT_EQ(leaving.fillOrigin(), c.leavingOrigin);
    EXPECT_EQ(coming.fillOrigin(), c.comingOrigin);
    EXPECT_EQ(leaving.fillClockwise(), c.leavingClockwise);
    EXPECT_EQ(coming.fillClockwise(), c.comingClockwise);
    EXPECT_EQ(widget.cycle().currentObj(), coming.sceneObject().parent());
    host.Step(6);  // past the hold
  }
}

TEST_F(Slideshow, RandomDrawsAKindOfTheFivePerStepAndGivesItToBothSlides) {
  for (const char* file : {"a.png", "b.png", "c.png"}) AddSlide(file);
  widget.settings.mask = SlideMask::Random;
  widget.StartSlideshow();
  std::set<FillMethod> drawn;
  // Forty draws make a missing kind unlikely: if they are even and independent, the chance is at
  // most 5 * 0.8^40, below 0.001.
  for (int step = 0; step < 40; ++step) {
    // Both slides are looked up before the step, because it reorders the children: the last one
    // leaves and the first one comes.
    SceneObject& leaving = *container.children().back();
    SceneObject& coming = *container.children().front();
    widget.NextImage();
    const FillMethod kind = leaving.ComponentInChildren<ImageSlot>()->fillMethod();
    EXPECT_EQ(coming.ComponentInChildren<ImageSlot>()->fillMethod(), kind);
    EXPECT_LE(static_cast<int>(kind), 4);
    drawn.insert(kind);
    host.Step(6);
  }
  EXPECT_EQ(drawn.size(), 5u) << "every kind comes up";
}

TEST_F(Slideshow, AStepIsHeldForItsTransitionAndStoppedTasksReleaseTheHold) {
  for (const char* file : {"a.png", "b.png", "c.png"}) AddSlide(file);
  widget.StartSlideshow();
  widget.NextImage();
  EXPECT_TRUE(widget.cycle().onHoldNextClick());
  widget.NextImage();
  EXPECT_EQ(Shown(), (Texts{"c.png", "a.png"})) << "held";
  // The other direction has a hold of its own.
  widget.PreviousImage();
  EXPECT_EQ(Shown(), (Texts{"c.png", "a.png", "c.png"}));
  widget.ClickImage(*container.children().back());
  EXPECT_FALSE(world().log().Contains("You are clicked on the")) << "a transition runs";

  // With the tasks stopped, nothing would be left to end a hold later, so stopping has to release
  // both directions itself. Otherwise the widget would go on ignoring steps and clicks.
  widget.StopAllTasks();
  EXPECT_FALSE(widget.cycle().onHoldNextClick());
  EXPECT_FALSE(widget.cycle().onHoldPreviousClick());
  widget.ClickImage(*container.children().back());
  EXPECT_TRUE(world().log().Contains("You are clicked on the image-c.png"));
  widget.NextImage();
  EXPECT_EQ(Shown().back(), "a.png");
}

TEST_F(Slideshow, OneSlideHidesAndShowsItselfAtEveryStep) {
  AddSlide("a.png");
  widget.StartSlideshow();
  // Each advance goes just past one step: 2.05 s covers slideShowTime alone, and 2.55 s covers the
  // 2.5 s of that time plus the transition.
  host.Advance(2.05);
  host.Advance(2.55);
  EXPECT_EQ(Shown(), (Texts{"a.png", "a.png", "a.png"}));
  // At a step the slide is both the leaving and the coming one, so its animator gets "hide" and
  // then "show". The start and two steps make five triggers.
  EXPECT_EQ(Journaled("anim"),
            (Texts{"Canvas/Slides/slide-a.png open 1", "Canvas/Slides/slide-a.png hide 2",
                   "Canvas/Slides/slide-a.png show 2", "Canvas/Slides/slide-a.png hide 2",
                   "Canvas/Slides/slide-a.png show 2"}));
}

TEST_F(Slideshow, WithoutSlidesOrAnimatorsNothingStartsAndTheLogSaysWhy) {
  widget.StartSlideshow();
  EXPECT_TRUE(world().log().Contains("the slide container Canvas/Slides holds no slide"));
  scene().CreateObject("bare", &container);
  widget.StartSlideshow();
  EXPECT_TRUE(world().log().Contains("the slide Canvas/Slides/bare has no animator"));
  host.Advance(10);
  EXPECT_TRUE(Shown().empty());
  EXPECT_FALSE(widget.HasPendingCall());
}

TEST_F(Slideshow, TheSceneReachesItsWidget) {
  EXPECT_EQ(SlideshowWidget::Instance(world()), &widget);
  // `widget` refers to a destroyed object once the next step has run, so only the lookup through
  // the world is used after it.
  scene().Destroy(widget.sceneObject());
  host.Step();
  EXPECT_EQ(SlideshowWidget::Instance(world()), nullptr);
}

}  // namespace
}  // namespace orvella
