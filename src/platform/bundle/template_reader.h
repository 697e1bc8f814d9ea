#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/bundle/object_template.h"

namespace orvella {

class ComponentRegistry;

// What reading a template needs from the bundle around it.
struct TemplateSources {
  const ComponentRegistry& registry;
  // The mesh of a .glb entry; throws BundleError when there is none.
  std::function<std::shared_ptr<const ModelMesh>(const std::string& entry)> mesh;
  // The sound of a .wav entry; throws BundleError when there is none.
  std::function<BundleSound(const std::string& entry)> sound;
  // Objects read so far across the bundle, and how many it may hold.
  std::size_t& objects;
  std::size_t maxObjects;
};

// Reads the JSON template of asset `asset`; its root object takes the
// asset's name. Throws BundleError naming the asset, the object's path and
// the component and field at fault: bad JSON, an unknown key, class or
// field, a value of the wrong kind, or too many objects.
ObjectTemplate ReadObjectTemplate(std::string_view json, const std::string& asset, const TemplateSources& sources);

}  // namespace orvella
