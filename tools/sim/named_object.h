#pragma once
#include <string>

namespace orvella {

class Scene;
class SceneObject;

// The object a script names: by a name unique in the scene, or by a path of
// names ("a/b/c"), inactive objects included. Returns why there is none (or
// more than one), or the empty text with `found` set.
std::string FindNamedObject(Scene& scene, const std::string& name, SceneObject*& found);

}  // namespace orvella
