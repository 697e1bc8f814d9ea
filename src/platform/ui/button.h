#pragma once
#include <string>

#include "platform/engine/scene_object.h"
#include "platform/engine/listener_list.h"
#include "platform/ui/press_handler.h"

namespace orvella {

class Label;

// A pressable widget. Click listeners get the button's object, so one
// handler can serve several buttons; each is known by its key (see
// ListenerKey), so adding the same handler twice leaves one listener.
class Button : public PressHandler {
 public:
  ListenerList<SceneObject&>& clickListeners() { return clicks_; }

  // A press of the button as the user makes it: runs the click listeners,
  // unless the button is hidden, disabled or not interactable (then false).
  bool Click();
  void OnClick() override { Click(); }

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }

  // The button's text: the first label on it or below it, shown or not.
  Label* label() const;

  // The name of the sprite the button shows.
  const std::string& spriteName() const { return spriteName_; }
  void SetSpriteName(std::string name) { spriteName_ = std::move(name); }

 private:
  ListenerList<SceneObject&> clicks_;
  bool interactable_ = true;
  std::string spriteName_;
};

}  // namespace orvella
