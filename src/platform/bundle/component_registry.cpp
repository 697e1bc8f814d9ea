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
  for (const auto& [name, value] : component.fields) type.fields.at(name).set(made, value);
  made.SetEnabled(component.enabled);
  return made;
}

void ComponentRegistry::AddField(const std::string& className, const std::string& field, FieldKind kind, Setter set) {
  classes_.at(className).fields[field] = FieldEntry{kind, std::move(set)};
}

}  // namespace orvella
