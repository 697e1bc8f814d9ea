#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/component.h"

namespace orvella {

class Button;
class SceneObject;
class ImageSlot;
class Label;
class World;
struct Sprite;

// Which buttons a message box offers.
enum class MessageBoxType { YesNoCancel, YesNo, Ok };

// The scene's one message box. Its fields are set in the scene.
class ModalPanel : public Component {
 public:
  using Action = std::function<void()>;

  Label* Title = nullptr;
  Label* Question = nullptr;
  Label* Question1 = nullptr;
  Button* Button1 = nullptr;  // each with a child label
  Button* Button2 = nullptr;
  Button* Button3 = nullptr;
  ImageSlot* IconImage = nullptr;          // landscape picture
  ImageSlot* IconImageVertical = nullptr;  // portrait picture
  SceneObject* ModalPanelObject = nullptr;  // what is shown and hidden

  // The class-wide panel, looked up in the world's scene the first time;
  // none, with an error logged, when the scene has no active one.
  static ModalPanel* Instance(World& world);

  // Shows the panel with the buttons of `type`; a button runs its action
  // (an empty one does nothing) and then closes the panel. With
  // `iconActive` the picture goes into the portrait slot when the caller's
  // target is `portrait`, else into the landscape one, and the other slot
  // hides; without it both slots hide. Journaled on the "message" channel as
  // "TITLE / QUESTION / QUESTION1 [LABELS]".
  void MessageBox(std::shared_ptr<const Sprite> iconPic, const std::string& title, const std::string& question,
                  const std::string& question1, Action yesEvent, Action noEvent, Action cancelEvent, Action okEvent,
                  bool iconActive, MessageBoxType type, bool portrait);
  void ClosePanel();

  void OnDestroyed() override;

 private:
  void Offer(Button* button, Action action, const std::string& label);
  void Withdraw(Button* button);
  void ShowIcon(std::shared_ptr<const Sprite> iconPic, bool iconActive, bool portrait);
  std::string OfferedLabels() const;
};

// State every ModalPanel of one app shares.
struct ModalPanelClassState {
  ModalPanel* MainModalPanel = nullptr;  // the instance found first
};

}  // namespace orvella
