/*
 * Creates components from templates by looking up class and field names in a table of stored
 * functions. Add makes the component and sets its plain values; Link later fills the fields that
 * name objects, once the tree below the root exists. Both throw std::out_of_range for an
 * unregistered class or field.
 */
#include "platform/bundle/component_registry.h"

#include "platform/bundle/object_template.h"

namespace orvella {

std::optional<FieldKind> ComponentRegistry::KindOf(const std::string& className, const std::string& field) const {
  const auto type = classes_.find(className);
  if (type == classes_.end()) return std::nullopt;
  const auto entry = type->second.fields.find(field);
  if (entry == type->second.fields.end()) return std::nullopt;
  return entry->second.kind;
}

Component& ComponentRegistry::Add(SceneObject& object, const ComponentTemplate& component) const {
  const Class& type = classes_.at(component.className);
  Component& made = type.make(object);
  for (const auto& [name, value] : component.fields)
    if (const FieldEntry& field = type.fields.at(name); field.set) field.set(made, value);
  made.SetEnabled(component.enabled);
  return made;
}

void ComponentRegistry::Link(Component& made, const ComponentTemplate& component, SceneObject& root) const {
  const Class& type = classes_.at(component.className);
  for (const auto& [name, value] : component.fields) {
    const FieldEntry& field = type.fields.at(name);
    if (!field.link) continue;
    std::vector<SceneObject*> objects;
    // The order of the paths is kept. A kObject field uses the first object, so it needs at least
    // one path.
    for (const std::string& path : std::get<ObjectPaths>(value).paths)
      objects.push_back(root.FindChild(path));
    field.link(made, std::move(objects));
  }
}

void ComponentRegistry::AddField(const std::string& className, const std::string& field, FieldKind kind, Setter set) {
  // The empty linker is how Link knows to skip this field.
  classes_.at(className).fields[field] = FieldEntry{kind, std::move(set), {}};
}

void ComponentRegistry::AddLink(const std::string& className, const std::string& field, FieldKind kind, Linker link) {
  classes_.at(className).fields[field] = FieldEntry{kind, {}, std::move(link)};
}

}  // namespace orvella
