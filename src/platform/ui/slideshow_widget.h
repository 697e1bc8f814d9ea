#pragma once
#include "platform/engine/component.h"
#include "platform/ui/slide_cycle.h"

namespace orvella {

class World;

// The scene's UI slideshow: cycles the slides under `slideSource` (its own
// object when unset) as SlideCycle does, once told to start. A scene has one;
// the components that fill it with slides reach it through Instance.
class SlideshowWidget : public Component {
 public:
  SceneObject* slideSource = nullptr;
  SlideSettings settings;

  // The widget that came to life last in the world's scene, if it is still
  // there.
  static SlideshowWidget* Instance(World& world);

  // Shows the last slide and starts the timed steps; a container without
  // slides, or a slide without an animator, is logged and nothing moves.
  void StartSlideshow();
  void NextImage() { cycle_.Next(settings); }
  void PreviousImage() { cycle_.Previous(settings); }
  // A tap on one of its slides.
  void ClickImage(const SceneObject& slide) { cycle_.Click(slide); }

  const SlideCycle& cycle() const { return cycle_; }

  void OnCreated() override;
  void OnDestroyed() override;

 private:
  SlideCycle cycle_{*this, [this] { NextImage(); }};
};

}  // namespace orvella
