#pragma once

namespace orvella {

class SceneObject;
class ModalPanel;
class Scene;

// The objects a ModalPanel expects, named after its fields: "ModalPanel"
// holding "ModalPanelObject" (hidden at start) with the labels "Title",
// "Question" and "Question1", the buttons "Button1" to "Button3" each with a
// child label "Text", and the image slots "IconImage" and "IconImageVertical".
ModalPanel& AddModalPanel(Scene& scene, SceneObject* parent = nullptr);

}  // namespace orvella
