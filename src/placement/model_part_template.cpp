/*
 * Cuts one part out of an asset's template so that it can be instantiated alone. PathBelow names
 * the part by its path in a live object tree; PartOfTemplate walks the template along such a path,
 * copies what it finds and has KeepLinksInside rewrite the copy's object links.
 */
#include "placement/model_part_template.h"

#include <vector>

#include "platform/engine/scene_object.h"

namespace orvella {

namespace {

// `path` seen from the part at `part`, or none when it lies outside it.
std::optional<std::string> InsidePart(const std::string& path, const std::string& part) {
  if (part.empty()) return path;
  if (path == part) return "";
  // The slash keeps a mere prefix out: for the part "body/arm", "body/arm/hand" becomes "hand"
  // while "body/armor" gives none.
  if (path.starts_with(part + "/")) return path.substr(part.size() + 1);
  return std::nullopt;
}

// `part` stays the same down the recursion, as the stored paths start at the asset's root. One
// path outside drops its whole field, even if others in it lie inside.
void KeepLinksInside(ObjectTemplate& object, const std::string& part) {
  for (ComponentTemplate& component : object.components) {
    for (auto field = component.fields.begin(); field != component.fields.end();) {
      auto* objects = std::get_if<ObjectPaths>(&field->second);
      bool inside = true;
      if (objects)
        for (std::string& path : objects->paths) {
          const std::optional<std::string> seen = InsidePart(path, part);
          inside = inside && seen.has_value();
          if (seen) path = *seen;
        }
      field = inside ? std::next(field) : component.fields.erase(field);
    }
  }
  for (ObjectTemplate& child : object.children) KeepLinksInside(child, part);
}

}  // namespace

std::optional<std::string> PathBelow(const SceneObject& root, const SceneObject& object) {
  std::vector<std::string> names;
  for (const SceneObject* at = &object; at != &root; at = at->parent()) {
    if (!at) return std::nullopt;
    names.push_back(at->name());
  }
  std::string path;
  for (auto name = names.rbegin(); name != names.rend(); ++name) path += (path.empty() ? "" : "/") + *name;
  return path;
}

std::optional<ObjectTemplate> PartOfTemplate(const ObjectTemplate& asset, const std::string& path) {
  const ObjectTemplate* part = &asset;
  // For "a/bc" begin goes 0, 2, 5 and stops past the size of 4. An empty path skips the loop and
  // yields the whole asset.
  for (std::size_t begin = 0; !path.empty() && begin <= path.size();) {
    const std::size_t slash = std::min(path.find('/', begin), path.size());
    const std::string name = path.substr(begin, slash - begin);
    const ObjectTemplate* child = nullptr;
    for (const ObjectTemplate& c : part->children)
      if (!child && c.name == name) child = &c;
    if (!child) return std::nullopt;
    part = child;
    begin = slash + 1;
  }
  ObjectTemplate copy = *part;
  KeepLinksInside(copy, path);
  return copy;
}

}  // namespace orvella
