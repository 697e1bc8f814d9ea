#include "recognition/modal_panel_scene.h"

#include <string>

#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image_slot.h"
#include "platform/ui/label.h"
#include "recognition/modal_panel.h"

namespace orvella {

ModalPanel& AddModalPanel(Scene& scene, SceneObject* parent) {
  SceneObject& root = scene.CreateObject("ModalPanel", parent);
  ModalPanel& panel = root.Add<ModalPanel>();
  SceneObject& box = scene.CreateObject("ModalPanelObject", &root);
  box.SetActiveFlag(false);
  panel.ModalPanelObject = &box;
  panel.Title = &scene.CreateObject("Title", &box).Add<Label>();
  panel.Question = &scene.CreateObject("Question", &box).Add<Label>();
  panel.Question1 = &scene.CreateObject("Question1", &box).Add<Label>();
  for (auto [slot, name] : {std::pair{&panel.Button1, "Button1"}, {&panel.Button2, "Button2"}, {&panel.Button3, "Button3"}}) {
    SceneObject& button = scene.CreateObject(name, &box);
    *slot = &button.Add<Button>();
    scene.CreateObject("Text", &button).Add<Label>();
  }
  panel.IconImage = &scene.CreateObject("IconImage", &box).Add<ImageSlot>();
  panel.IconImageVertical = &scene.CreateObject("IconImageVertical", &box).Add<ImageSlot>();
  return panel;
}

}  // namespace orvella
