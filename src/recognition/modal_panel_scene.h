#pragma once

namespace orvella {

struct Vec3;
class SceneObject;
class ModalPanel;
class Scene;

// The objects a ModalPanel expects, named after its fields: "ModalPanel"
// holding "ModalPanelObject" (hidden at start) with the labels "Title",
// "Question" and "Question1", the buttons "Button1" to "Button3" each with a
// child label "Text", and the image slots "IconImage" and "IconImageVertical".
ModalPanel& AddModalPanel(Scene& scene, SceneObject* parent = nullptr);

// A dark sheet of `size` UI units under what is made on `panel` after it:
// the backdrop of a panel's texts over the camera image.
void AddPanelSheet(Scene& scene, SceneObject& panel, Vec3 size);

}  // namespace orvella
