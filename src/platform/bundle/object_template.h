#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/bundle/field_value.h"
#include "platform/bundle/model_mesh.h"
#include "platform/engine/math.h"

namespace orvella {

// One component of a template object: a registered class and the values
// of the fields the template sets (the others keep the class's defaults).
struct ComponentTemplate {
  std::string className;
  bool enabled = true;
  std::map<std::string, FieldValue> fields;
};

// An object tree read from a bundle: what an instance is made from. It
// holds data only; the registry turns class names into components.
struct ObjectTemplate {
  std::string name;
  std::string tag = "Untagged";
  bool active = true;
  Vec3 position;
  Vec3 rotation;  // Euler degrees, as the engine's transforms take them
  Vec3 scale = Vec3::One();
  std::shared_ptr<const ModelMesh> mesh;  // from the .glb the object names, or none
  std::vector<ComponentTemplate> components;
  std::vector<ObjectTemplate> children;
};

}  // namespace orvella
