/*
 * Steps through the slides of a container, using the order of its children as the cycle: the last
 * child is the slide on show and the first is the one that comes next. Start opens the last slide;
 * Next and Previous pick a mask, run the hide and show animations, and reorder the children. Each
 * step then starts a hold against further clicks in its direction and rearms the timed step.
 * Transition must run before Hold and Arm, because both use the wait it computes.
 */
#include "platform/ui/slide_cycle.h"

#include "platform/engine/journal.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/ui/animator.h"
#include "platform/ui/image_slot.h"

namespace orvella {
namespace {

// How many masks a random draw picks from, numbered from 0.
constexpr int kPlainMasks = 5;

SceneObject* FirstChild(const SceneObject& container) {
  const Transform* first = container.transform().Child(0);
  return first ? first->sceneObject() : nullptr;
}

SceneObject* LastChild(const SceneObject& container) {
  // An empty container asks for index -1, and the check below counts on Child answering null for
  // it.
  const Transform* last = container.transform().Child(container.transform().childrenCount() - 1);
  return last ? last->sceneObject() : nullptr;
}

// The engine appends a child that joins its parent, so leaving and joining
// again puts it last.
void MoveToLast(SceneObject& slide) {
  Transform& transform = slide.transform();
  Transform* parent = transform.parent();
  transform.SetParent(nullptr, false);
  transform.SetParent(parent, false);
}

// Sending the others to the end one by one leaves this slide first and keeps their order: A B C
// with C given becomes C A B. The slide must have a parent.
void MoveToFirst(SceneObject& slide) {
  for (SceneObject* other : slide.parent()->children())
    if (other != &slide) MoveToLast(*other);
}

ImageSlot* ImageOf(const SceneObject& slide) { return slide.ComponentInChildren<ImageSlot>(true); }

void SetMask(const SceneObject& slide, SlideMask mask) {
  // The cast carries the number over, so SlideMask and FillMethod must number their masks alike.
  // Random has to be resolved by Draw beforehand.
  if (ImageSlot* image = ImageOf(slide)) image->SetFillMethod(static_cast<FillMethod>(mask));
}

void SetOrigin(const SceneObject& slide, int origin, bool clockwise) {
  if (ImageSlot* image = ImageOf(slide)) {
    image->SetFillOrigin(origin);
    image->SetFillClockwise(clockwise);
  }
}

void SetOrigin(const SceneObject& slide, int origin) {
  if (ImageSlot* image = ImageOf(slide)) image->SetFillOrigin(origin);
}

bool IsRadial(SlideMask mask) {
  return mask == SlideMask::Radial90 || mask == SlideMask::Radial180 || mask == SlideMask::Radial360;
}

// Does nothing but stay running for the given time; Holding tests whether it still is.
Task HoldFor(double seconds) { co_await WaitSeconds{seconds}; }

}  // namespace

const char* SlideMaskName(SlideMask mask) {
  switch (mask) {
    case SlideMask::Horizontal: return "Horizontal";
    case SlideMask::Vertical: return "Vertical";
    case SlideMask::Radial90: return "Radial90";
    case SlideMask::Radial180: return "Radial180";
    case SlideMask::Radial360: return "Radial360";
    case SlideMask::Random: return "Random";
  }
  // Reached by a value outside the enum, which the cast from an image's fill method in Show could
  // produce.
  return "?";
}

SlideCycle::SlideCycle(Component& owner, std::function<void()> timedStep)
    : owner_(owner), timedStep_(std::move(timedStep)) {}

// Throws SlideshowError when there is no slide or the last one has no animator. The container is
// already stored by then, but no slide is current and no timed step is armed.
void SlideCycle::Start(SceneObject& container, const SlideSettings& settings) {
  container_ = &container;
  current_ = nullptr;
  SceneObject* last = LastChild(container);
  if (!last) throw SlideshowError("the slide container " + container.Path() + " holds no slide");
  Animator* animator = last->ComponentOf<Animator>();
  if (!animator) throw SlideshowError("the slide " + last->Path() + " has no animator");
  animator->SetTrigger("open");
  Show(*last);
  Arm(settings);
}

// Next and Previous return at once after this, until Start names a container again.
void SlideCycle::Reset() {
  container_ = nullptr;
  current_ = nullptr;
}

// With children A B C and C on show, A comes in and the order becomes B C A. Nothing happens
// during a hold on next clicks or when the current slide has no animator.
void SlideCycle::Next(const SlideSettings& settings) {
  if (!container_) return;
  if (!current_) current_ = LastChild(*container_);
  if (!current_ || onHoldNextClick() || !current_->ComponentOf<Animator>()) return;
  const SlideMask mask = Draw(settings.mask);
  SceneObject& next = *FirstChild(*container_);
  SetMask(*current_, mask);
  SetMask(next, mask);
  Transition(*current_, next, 0, 1, true, mask, settings);
  // Done after Transition has shown the slide; being last is what marks it as the one on show.
  MoveToLast(next);
  nextHold_ = Hold();
  Arm(settings);
}

// The reverse of Next: A B C with C on show becomes C A B, and B comes in.
void SlideCycle::Previous(const SlideSettings& settings) {
  if (!container_) return;
  if (!current_) current_ = LastChild(*container_);
  if (!current_ || onHoldPreviousClick() || !current_->ComponentOf<Animator>()) return;
  SceneObject& leaving = *current_;
  // The leaving slide must go first before the last child is read, or that child would be the
  // leaving slide itself.
  MoveToFirst(leaving);
  SceneObject& back = *LastChild(*container_);
  const SlideMask mask = Draw(settings.mask);
  SetMask(leaving, mask);
  SetMask(back, mask);
  Transition(leaving, back, 1, 0, false, mask, settings);
  previousHold_ = Hold();
  Arm(settings);
}

void SlideCycle::Click(const SceneObject& slide) {
  if (onHoldNextClick() || onHoldPreviousClick()) return;
  const ImageSlot* image = ImageOf(slide);
  owner_.log().Write("You are clicked on the " + (image ? image->sceneObject().name() : slide.name()));
}

SlideMask SlideCycle::Draw(SlideMask mask) {
  if (mask != SlideMask::Random) return mask;
  // The remainder is 0 to 4, so a draw of 13 gives mask 3.
  return static_cast<SlideMask>(random_() % kPlainMasks);
}

// Plain masks give the two slides opposite origins: 0 and 1 going forward, 1 and 0 going back.
// Radial masks give both slides origin 0 in either direction and opposite sweeps, with the
// incoming slide clockwise going forward and counterclockwise going back.
void SlideCycle::Transition(SceneObject& from, SceneObject& to, int firstOrigin, int secondOrigin, bool forward,
                            SlideMask mask, const SlideSettings& settings) {
  Animator* leaving = from.ComponentOf<Animator>();
  Animator* coming = to.ComponentOf<Animator>();
  if (leaving) leaving->SetSpeed(settings.slideAnimationSpeed);
  if (coming) coming->SetSpeed(settings.slideAnimationSpeed);
  // Measured after the speed is set and before "hide" fires, so this is the length of the state
  // the leaving slide is in now: 1 second at speed 2 gives 0.5.
  waitForNextClick_ = leaving ? static_cast<float>(leaving->currentStateLength()) : 0;
  if (!IsRadial(mask)) {
    SetOrigin(from, firstOrigin);
    SetOrigin(to, secondOrigin);
  } else if (forward) {
    SetOrigin(from, firstOrigin, false);
    SetOrigin(to, firstOrigin, true);
  } else {
    SetOrigin(from, secondOrigin, true);
    SetOrigin(to, secondOrigin, false);
  }
  if (leaving) leaving->SetTrigger("hide");
  if (coming) coming->SetTrigger("show");
  Show(to);
}

// Makes the slide current and journals its path, sprite name, mask and origin. The mask and origin
// are read back from the image, so they must be set before this call. A slide without an image is
// written with "-", Horizontal and 0.
void SlideCycle::Show(SceneObject& slide) {
  current_ = &slide;
  const ImageSlot* image = ImageOf(slide);
  const std::string file = image && !image->spriteName().empty() ? image->spriteName() : "-";
  const SlideMask mask = image ? static_cast<SlideMask>(image->fillMethod()) : SlideMask::Horizontal;
  const int origin = image ? image->fillOrigin() : 0;
  owner_.world().journal().Record(
      channel::kSlide, slide.Path() + " " + file + " " + SlideMaskName(mask) + " " + std::to_string(origin));
}

void SlideCycle::Arm(const SlideSettings& settings) {
  // Cancelling first keeps an earlier countdown from firing as well, so a manual step restarts the
  // wait. A show time of 3 with a wait of 0.5 fires after 3.5 seconds.
  owner_.CancelCalls();
  owner_.CallLater("NextImage", settings.slideShowTime + waitForNextClick_, timedStep_);
}

std::optional<TaskId> SlideCycle::Hold() { return owner_.StartTask(HoldFor(waitForNextClick_)); }

bool SlideCycle::Holding(const std::optional<TaskId>& hold) const {
  // An empty hold, from before the first step, counts as not holding.
  return hold && owner_.world().tasks().IsRunning(*hold);
}

}  // namespace orvella
