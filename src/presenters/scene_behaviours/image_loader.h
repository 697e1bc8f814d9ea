#pragma once
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/task.h"

namespace orvella {

class SceneObject;
struct Sprite;

// Fills the scene's UI slideshow with pictures: one frame after it starts
// it makes a copy of imagePrefab for each sprite of slideImageCollection, in
// order, at local position zero under slideSource with the sprite in its UI
// image (on the copy or below it), then starts the slideshow widget. A
// click forwarder (SelectImage) on the template comes along into every
// copy. Without a widget in the scene it logs "ImageLoader: no slideshow in
// the scene" and the copies stay still.
class ImageLoader : public Component {
 public:
  // Scene: the slide template (kept hidden) and the container of slides.
  SceneObject* imagePrefab = nullptr;
  SceneObject* slideSource = nullptr;
  std::vector<std::shared_ptr<const Sprite>> slideImageCollection;

  void Start() override;

 private:
  Task Load();
};

}  // namespace orvella
