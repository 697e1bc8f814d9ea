/*
 * Builds the object tree of a message box and wires its parts into the pointer fields of a
 * ModalPanel. AddModalPanel makes a root that carries the component and, under it, a box that
 * holds what is drawn. AddPanelSheet has to run before the labels, buttons and pictures are made,
 * so that they lie over the backdrop. The fields are plain pointers and own nothing.
 */
#include "recognition/modal_panel_scene.h"

#include <memory>
#include <string>

#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image_slot.h"
#include "platform/ui/label.h"
#include "recognition/modal_panel.h"

namespace orvella {

namespace {

// The box on the 1080 x 1920 UI layer: a dark sheet in the middle, its
// title at the top, the framed picture, the question line and the buttons.
constexpr Vec3 kSheetSize{900, 1180, 1};
constexpr Color kSheet{0.08f, 0.09f, 0.12f, 0.88f};
constexpr Vec3 kTitle{0, 500, 0};
constexpr Vec3 kIcon{0, 130, 0};
constexpr Vec3 kIconScale{0.5f, 0.5f, 1};
constexpr Vec3 kQuestionLine{0, -260, 0};
// In the order Button1, Button2, Button3: the first is centred on the lower row, the other two
// stand 380 units apart above it.
constexpr Vec3 kButtonPlaces[] = {{0, -500, 0}, {-190, -400, 0}, {190, -400, 0}};

Label& AddLabel(Scene& scene, const char* name, SceneObject& box, Vec3 at) {
  SceneObject& object = scene.CreateObject(name, &box);
  object.transform().SetLocalPosition(at);
  return object.Add<Label>();
}

}  // namespace

// One white pixel stretched and tinted.
void AddPanelSheet(Scene& scene, SceneObject& panel, Vec3 size) {
  auto pixel = std::make_shared<Picture>();
  pixel->width = pixel->height = 1;
  pixel->rgba = {255, 255, 255, 255};
  SceneObject& sheet = scene.CreateObject("Sheet", &panel);
  sheet.transform().SetLocalScale(size);
  auto& image = sheet.Add<ImageSlot>();
  image.SetSprite(MakeSprite(std::move(pixel)));
  image.SetColor(kSheet);
}

ModalPanel& AddModalPanel(Scene& scene, SceneObject* parent) {
  SceneObject& root = scene.CreateObject("ModalPanel", parent);
  ModalPanel& panel = root.Add<ModalPanel>();
  SceneObject& box = scene.CreateObject("ModalPanelObject", &root);
  // Only the box is switched off. The root with the component keeps its own flag, so
  // ModalPanel::Instance, which needs an active panel, can find it while the box is hidden.
  box.SetActiveFlag(false);
  panel.ModalPanelObject = &box;
  AddPanelSheet(scene, box, kSheetSize);
  panel.Title = &AddLabel(scene, "Title", box, kTitle);
  // The question repeats the title here: the title shows it once.
  panel.Question = &AddLabel(scene, "Question", box, kTitle);
  panel.Question->sceneObject().SetActiveFlag(false);
  panel.Question1 = &AddLabel(scene, "Question1", box, kQuestionLine);
  int place = 0;
  for (auto [slot, name] : {std::pair{&panel.Button1, "Button1"}, {&panel.Button2, "Button2"}, {&panel.Button3, "Button3"}}) {
    SceneObject& button = scene.CreateObject(name, &box);
    button.transform().SetLocalPosition(kButtonPlaces[place++]);
    *slot = &button.Add<Button>();
    scene.CreateObject("Text", &button).Add<Label>();
  }
  // Both slots share one place and scale, since ShowIcon leaves at most one of them visible.
  for (auto [slot, name] : {std::pair{&panel.IconImage, "IconImage"}, {&panel.IconImageVertical, "IconImageVertical"}}) {
    SceneObject& icon = scene.CreateObject(name, &box);
    icon.transform().SetLocalPosition(kIcon);
    icon.transform().SetLocalScale(kIconScale);
    *slot = &icon.Add<ImageSlot>();
  }
  return panel;
}

}  // namespace orvella
