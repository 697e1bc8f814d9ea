/*
 * Finds an object by path when the text holds a slash, and otherwise by a name that only one
 * object may have.
 */
#include "tools/sim/named_object.h"

#include "platform/engine/scene.h"

namespace orvella {

std::string FindNamedObject(Scene& scene, const std::string& name, SceneObject*& found) {
  if (name.find('/') != std::string::npos) {
    // A miss here sets `found` to null, while the errors below leave it as it was.
    found = scene.Find(name, true);
    return found ? "" : "no object at path '" + name + "'";
  }
  auto named = scene.FindAllNamed(name);
  if (named.empty()) return "no object named '" + name + "'";
  if (named.size() > 1) return "more than one object named '" + name + "': give its path";
  found = named.front();
  return "";
}

}  // namespace orvella
