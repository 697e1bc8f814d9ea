#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <stdexcept>

#include "platform/engine/task_scheduler.h"

namespace orvella {

class Component;
class SceneObject;

// The fill masks a slideshow can move between slides with: the fill
// methods of a UI image (FillMethod, same numbers), or one of them drawn
// anew at every step.
enum class SlideMask { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4, Random = 5 };

const char* SlideMaskName(SlideMask mask);

// A slideshow that cannot start: no slide, or a slide without an animator.
class SlideshowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a slideshow's owner sets (its scene fields).
struct SlideSettings {
  SlideMask mask = SlideMask::Horizontal;
  float slideShowTime = 4;         // seconds a slide stays, on top of its transition
  float slideAnimationSpeed = 1;   // given to the slides' animators at each step
};

// Steps through the slides under a container: the container's children, the
// last drawn on top and on display. Each slide is a UI object with an
// animator (triggers "open", "show" and "hide") and a UI image on itself or
// below it.
//
// A step forward hides the slide on display and shows the first child,
// which moves to the last place; a step back moves the slide on display to
// the first place and shows the new last child. Both set the step's mask on
// the two slides' images, with fill origins 0 then 1 forward and 1 then 0
// backward (radial masks turning opposite ways), hold further steps of
// their direction for the transition's length, and arm the next timed step
// forward after `slideShowTime` plus that length. So slides created in a
// listing's order show its last first, then the first, the second...
//
// The timed step and the holds are the owner's: arming cancels every
// pending timed call of the owner, and stopping the owner's tasks ends the
// holds. Each slide put on display is journaled on channel "slide" as
// "PATH FILE MASK ORIGIN": the slide, its image's sprite name, fill method
// and origin. Main thread only.
class SlideCycle {
 public:
  // `timedStep` is what the timer calls: the owner's forward step.
  SlideCycle(Component& owner, std::function<void()> timedStep);

  // Fires "open" on the last child and arms the timer. Throws
  // SlideshowError when there is no child or it has no animator.
  void Start(SceneObject& container, const SlideSettings& settings);
  // Forgets the container and the slide on display (their slides are going).
  void Reset();

  // Nothing happens without a container, during a hold of the same
  // direction, or when the slide on display has no animator; the timer is
  // then not armed again.
  void Next(const SlideSettings& settings);
  void Previous(const SlideSettings& settings);
  // A tap on a slide: logs "You are clicked on the NAME", NAME its image's
  // object, unless a transition runs.
  void Click(const SceneObject& slide);

  SceneObject* container() const { return container_; }
  // The slide on display once a step has looked it up; none before.
  SceneObject* currentObj() const { return current_; }
  float waitForNextClick() const { return waitForNextClick_; }
  bool onHoldNextClick() const { return Holding(nextHold_); }
  bool onHoldPreviousClick() const { return Holding(previousHold_); }

  // The Random mask's draws repeat from a seed; this one unless set.
  void SetRandomSeed(std::uint32_t seed) { random_.seed(seed); }

 private:
  SlideMask Draw(SlideMask mask);
  void Transition(SceneObject& from, SceneObject& to, int firstOrigin, int secondOrigin, bool forward,
                  SlideMask mask, const SlideSettings& settings);
  void Show(SceneObject& slide);
  void Arm(const SlideSettings& settings);
  std::optional<TaskId> Hold();
  bool Holding(const std::optional<TaskId>& hold) const;

  Component& owner_;
  std::function<void()> timedStep_;
  SceneObject* container_ = nullptr;
  SceneObject* current_ = nullptr;
  float waitForNextClick_ = 0;
  std::optional<TaskId> nextHold_;
  std::optional<TaskId> previousHold_;
  std::mt19937 random_{20231224u};
};

}  // namespace orvella
