/*
 * Runs the scene's one message box, found on first use and remembered in state shared by the whole
 * class. Each MessageBox call rewires the three buttons for its type, fills the texts and the
 * icon, and records the question in the journal. A click runs the answer given for that button and
 * then closes the panel. Scene parts that are not set are skipped.
 */
#include "recognition/modal_panel.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image_slot.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace orvella {
namespace {

void SetText(Label* label, const std::string& text) {
  if (label) label->SetText(text);
}

void SetShown(SceneObject* object, bool shown) {
  if (object) object->SetActiveFlag(shown);
}

// Serves components such as buttons and image slots; a SceneObject pointer picks the plain
// overload above.
template <class C>
void SetShown(C* component, bool shown) {
  if (component) component->sceneObject().SetActiveFlag(shown);
}

}  // namespace

ModalPanel* ModalPanel::Instance(World& world) {
  // A reference into the class state, so assigning to it stores the panel for later calls. While
  // none is found, each call searches and logs again.
  ModalPanel*& main = world.ClassState<ModalPanelClassState>().MainModalPanel;
  if (!main && world.scene()) main = world.scene()->FindComponent<ModalPanel>();
  if (!main) world.log().Write("There needs to be one active ModalPanel in the scene.");
  return main;
}

// The class-wide panel must not outlive its scene.
void ModalPanel::OnDestroyed() {
  ModalPanel*& main = world().ClassState<ModalPanelClassState>().MainModalPanel;
  // Only the remembered panel clears the entry; destroying another one leaves it intact.
  if (main == this) main = nullptr;
}

void ModalPanel::MessageBox(std::shared_ptr<const Sprite> iconPic, const std::string& title,
                            const std::string& question, const std::string& question1, Action yesEvent,
                            Action noEvent, Action cancelEvent, Action okEvent, bool iconActive,
                            MessageBoxType type, bool portrait) {
  SetShown(ModalPanelObject, true);
  // Every case sets all three buttons, so nothing of an earlier question survives. A button's
  // meaning depends on the type: Button2 is NO for YesNoCancel, YES for YesNo and OK for Ok.
  // Actions the type does not use are dropped.
  switch (type) {
    case MessageBoxType::YesNoCancel:
      Offer(Button1, std::move(yesEvent), "YES");
      Offer(Button2, std::move(noEvent), "NO");
      Offer(Button3, std::move(cancelEvent), "CANCEL");
      break;
    case MessageBoxType::YesNo:
      Withdraw(Button1);
      Offer(Button2, std::move(yesEvent), "YES");
      Offer(Button3, std::move(noEvent), "NO");
      break;
    case MessageBoxType::Ok:
      Withdraw(Button1);
      Withdraw(Button3);
      Offer(Button2, std::move(okEvent), "OK");
      break;
  }
  SetText(Title, title);
  SetText(Question, question);
  SetText(Question1, question1);
  ShowIcon(std::move(iconPic), iconActive, portrait);
  // Recorded last because OfferedLabels reads the buttons as they now stand; a YesNo question ends
  // in "[YES NO]".
  world().journal().Record(channel::kMessage, title + " / " + question + " / " + question1 + " [" + OfferedLabels() + "]");
}

std::string ModalPanel::OfferedLabels() const {
  std::string labels;
  for (const Button* button : {Button1, Button2, Button3}) {
    if (!button || !button->sceneObject().activeFlag() || !button->label()) continue;
    if (!labels.empty()) labels += ' ';
    labels += button->label()->text();
  }
  return labels;
}

void ModalPanel::ClosePanel() { SetShown(ModalPanelObject, false); }

void ModalPanel::Offer(Button* button, Action action, const std::string& label) {
  if (!button) return;
  // Listeners would otherwise pile up, and one click would also run the answer to an earlier
  // question.
  button->clickListeners().RemoveAll();
  button->clickListeners().Add({this, "answer"}, [this, action = std::move(action)](SceneObject&) {
    // Calling an empty std::function throws, so a button without an action just closes the panel.
    if (action) action();
    ClosePanel();
  });
  if (Label* text = button->label()) text->SetText(label);
  SetShown(button, true);
}

void ModalPanel::Withdraw(Button* button) {
  if (!button) return;
  button->clickListeners().RemoveAll();
  SetShown(button, false);
}

void ModalPanel::ShowIcon(std::shared_ptr<const Sprite> iconPic, bool iconActive, bool portrait) {
  if (!iconActive) {
    SetShown(IconImage, false);
    SetShown(IconImageVertical, false);
    return;
  }
  // The other orientation's slot is hidden first, even if the wanted slot is missing, so an
  // earlier question's icon does not stay on.
  SetShown(portrait ? IconImage : IconImageVertical, false);
  ImageSlot* slot = portrait ? IconImageVertical : IconImage;
  if (!slot) return;
  slot->SetSprite(std::move(iconPic));
  SetShown(slot, true);
}

}  // namespace orvella
