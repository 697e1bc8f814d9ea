#include "recognition/modal_panel_scene.h"

#include <string>

#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image_slot.h"
#include "platform/ui/label.h"
#include "recognition/modal_panel.h"

namespace orvella {

ModalPanel& AddModalPanel(Scene& scene, GameObject* parent) {
  GameObject& root = scene.CreateObject("ModalPanel", parent);
  ModalPanel& panel = root.AddComponent<ModalPanel>();
  GameObject& box = scene.CreateObject("ModalPanelObject", &root);
  box.SetActive(false);
  panel.ModalPanelObject = &box;
  panel.Title = &scene.CreateObject("Title", &box).AddComponent<Label>();
  panel.Question = &scene.CreateObject("Question", &box).AddComponent<Label>();
  panel.Question1 = &scene.CreateObject("Question1", &box).AddComponent<Label>();
  for (auto [slot, name] : {std::pair{&panel.Button1, "Button1"}, {&panel.Button2, "Button2"}, {&panel.Button3, "Button3"}}) {
    GameObject& button = scene.CreateObject(name, &box);
    *slot = &button.AddComponent<Button>();
    scene.CreateObject("Text", &button).AddComponent<Label>();
  }
  panel.IconImage = &scene.CreateObject("IconImage", &box).AddComponent<ImageSlot>();
  panel.IconImageVertical = &scene.CreateObject("IconImageVertical", &box).AddComponent<ImageSlot>();
  return panel;
}

}  // namespace orvella
