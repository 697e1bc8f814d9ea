/*
 * Reads an asset's JSON template into an ObjectTemplate tree, refusing the first fault it meets
 * with a BundleError. ObjectOf descends through the children and hands each component to
 * ComponentOf, which asks the registry for the kind of every field and lets FieldOf convert the
 * value. Meshes and sounds are fetched through the callbacks in TemplateSources during this
 * descent, and the object count referred to there grows across templates. Object paths are only
 * stored at first: CheckObjectFields makes a second pass over the finished tree and looks each one
 * up with HasObject.
 */
#include "platform/bundle/template_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <nlohmann/json.hpp>

#include "platform/bundle/bundle_error.h"
#include "platform/bundle/component_registry.h"

namespace orvella {
namespace {

using nlohmann::json;

// Where in a template a fault lies, for the error message.
struct Place {
  const std::string& asset;
  // Path from the root, whose own name comes first, such as "Crate/Lid"; paths in ObjectPaths
  // leave that name out.
  std::string object;

  [[noreturn]] void Fail(const std::string& why) const {
    throw BundleError("asset \"" + asset + "\", object \"" + object + "\": " + why);
  }
};

Vec3 VectorOf(const json& value, const Place& place, const std::string& what) {
  // The length is tested before the elements, because indexing a const json array past its end is
  // undefined. Whole numbers pass too, so [1, 2.5, 0] is a vector.
  if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() || !value[2].is_number())
    place.Fail(what + " is not three numbers");
  return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

// Each case tests the JSON type before calling get, which would otherwise throw the library's own
// exception without the place of the fault. The wrong lambda always throws, so a line after it
// runs only when the type fits.
FieldValue FieldOf(const json& value, FieldKind kind, const Place& place, const std::string& field,
                   const TemplateSources& sources) {
  const auto wrong = [&] { place.Fail(field + " must be " + FieldKindName(kind)); };
  switch (kind) {
    case FieldKind::kFlag:
      if (!value.is_boolean()) wrong();
      return value.get<bool>();
    case FieldKind::kInteger: {
      if (!value.is_number_integer()) wrong();
      const auto whole = value.get<std::int64_t>();
      // Numbers too large for int64 are held unsigned and would wrap in whole:
      // 18446744073709551615 becomes -1 and would pass the range test below. Testing the unsigned
      // value first refuses them.
      if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max()) wrong();
      if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max()) wrong();
      return static_cast<std::int32_t>(whole);
    }
    case FieldKind::kNumber:
      if (!value.is_number()) wrong();
      return value.get<float>();
    case FieldKind::kText:
      if (!value.is_string()) wrong();
      return value.get<std::string>();
    case FieldKind::kVector:
      if (!value.is_array()) wrong();
      return VectorOf(value, place, field);
    case FieldKind::kSound:
      if (!value.is_string()) wrong();
      try {
        return sources.sound(value.get<std::string>());
      } catch (const BundleError& e) {
        place.Fail(field + ": " + e.what());
      }
    case FieldKind::kObject:
      if (!value.is_string()) wrong();
      // One path is kept as a list of one, so CheckObjectFields handles both object kinds alike.
      return ObjectPaths{{value.get<std::string>()}};
    case FieldKind::kObjects: {
      if (!value.is_array()) wrong();
      ObjectPaths objects;
      for (const json& path : value) {
        if (!path.is_string()) wrong();
        objects.paths.push_back(path.get<std::string>());
      }
      return objects;
    }
  }
  wrong();
  return {};
}

ComponentTemplate ComponentOf(const json& value, const Place& place, const TemplateSources& sources) {
  const ComponentRegistry& registry = sources.registry;
  if (!value.is_object()) place.Fail("a component is not a JSON object");
  for (const auto& [key, _] : value.items())
    if (key != "class" && key != "enabled" && key != "fields") place.Fail("unknown component key \"" + key + "\"");
  if (!value.contains("class") || !value["class"].is_string()) place.Fail("a component names no class");
  ComponentTemplate component{value["class"].get<std::string>()};
  if (!registry.Knows(component.className)) place.Fail("unknown component class \"" + component.className + "\"");
  const std::string where = "component \"" + component.className + "\"";
  if (value.contains("enabled")) {
    if (!value["enabled"].is_boolean()) place.Fail(where + ": \"enabled\" is not a flag");
    component.enabled = value["enabled"].get<bool>();
  }
  if (!value.contains("fields")) return component;
  if (!value["fields"].is_object()) place.Fail(where + ": \"fields\" is not a JSON object");
  for (const auto& [name, field] : value["fields"].items()) {
    const std::string what = where + ", field \"" + name + "\"";
    const std::optional<FieldKind> kind = registry.KindOf(component.className, name);
    if (!kind) place.Fail(what + ": no such field");
    component.fields.emplace(name, FieldOf(field, *kind, place, what, sources));
  }
  return component;
}

// Deeper trees are refused: reading and instancing recurse per level.
constexpr int kMaxDepth = 64;

ObjectTemplate ObjectOf(const json& value, const std::string& path, const std::string& asset, const TemplateSources& sources,
                        int depth) {
  Place place{asset, path};
  if (!value.is_object()) place.Fail("not a JSON object");
  // The root is depth 0, so depth 64 is accepted and 65 refused.
  if (depth > kMaxDepth) place.Fail("objects nested more than " + std::to_string(kMaxDepth) + " deep");
  // The counter is the caller's, held by reference, so it can grow through a const
  // TemplateSources. It counts before comparing: with maxObjects 100 the 101st object fails.
  if (++sources.objects > sources.maxObjects)
    place.Fail("the bundle holds more than " + std::to_string(sources.maxObjects) + " objects");
  static const std::set<std::string> kKeys{"name", "tag", "active", "position", "rotation", "scale", "mesh", "components", "children"};
  for (const auto& [key, _] : value.items())
    if (!kKeys.contains(key)) place.Fail("unknown key \"" + key + "\"");

  ObjectTemplate object;
  // For "Crate/Lid" this gives "Lid". A path without a slash makes rfind return npos, and npos + 1
  // wraps to 0, so the whole path is the name.
  object.name = path.substr(path.rfind('/') + 1);
  if (depth == 0 && value.contains("name") && value["name"] != asset) place.Fail("the root object must be named after its asset");
  if (value.contains("tag")) {
    if (!value["tag"].is_string()) place.Fail("\"tag\" is not a text");
    object.tag = value["tag"].get<std::string>();
  }
  if (value.contains("active")) {
    if (!value["active"].is_boolean()) place.Fail("\"active\" is not a flag");
    object.active = value["active"].get<bool>();
  }
  if (value.contains("position")) object.position = VectorOf(value["position"], place, "\"position\"");
  if (value.contains("rotation")) object.rotation = VectorOf(value["rotation"], place, "\"rotation\"");
  if (value.contains("scale")) object.scale = VectorOf(value["scale"], place, "\"scale\"");
  if (value.contains("mesh")) {
    if (!value["mesh"].is_string()) place.Fail("\"mesh\" is not a text");
    try {
      object.mesh = sources.mesh(value["mesh"].get<std::string>());
    } catch (const BundleError& e) {
      place.Fail(e.what());
    }
  }
  if (value.contains("components")) {
    if (!value["components"].is_array()) place.Fail("\"components\" is not a list");
    for (const json& component : value["components"]) object.components.push_back(ComponentOf(component, place, sources));
  }
  if (value.contains("children")) {
    if (!value["children"].is_array()) place.Fail("\"children\" is not a list");
    for (const json& child : value["children"]) {
      if (!child.is_object() || !child.contains("name") || !child["name"].is_string() || child["name"].get<std::string>().empty())
        place.Fail("a child has no name");
      const std::string name = child["name"].get<std::string>();
      // A slash would make the name read as two steps of a path, both in HasObject and where the
      // object's name is cut from its path.
      if (name.find('/') != std::string::npos) place.Fail("child name \"" + name + "\" holds a \"/\"");
      object.children.push_back(ObjectOf(child, path + "/" + name, asset, sources, depth + 1));
    }
  }
  return object;
}

// Follows the path one child name at a time: "Lid/Hinge" finds Lid among the root's children, then
// Hinge among Lid's. An empty path never enters the loop and stands for the root. Among siblings
// of one name the first is followed.
bool HasObject(const ObjectTemplate& root, std::string_view path) {
  const ObjectTemplate* at = &root;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const auto child = std::find_if(at->children.begin(), at->children.end(),
                                    [part](const ObjectTemplate& c) { return c.name == part; });
    if (child == at->children.end()) return false;
    at = &*child;
    // Without the npos case, slash + 1 would wrap to 0 and the last name would be searched for
    // again under itself.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return true;
}

// Fields naming objects can only be checked once the whole tree is read.
void CheckObjectFields(const ObjectTemplate& object, const std::string& path, const ObjectTemplate& root,
                       const std::string& asset) {
  for (const ComponentTemplate& component : object.components)
    for (const auto& [name, value] : component.fields) {
      const auto* objects = std::get_if<ObjectPaths>(&value);
      for (const std::string& target : objects ? objects->paths : std::vector<std::string>{})
        if (!HasObject(root, target))
          Place{asset, path}.Fail("component \"" + component.className + "\", field \"" + name + "\": no object \"" +
                                  target + "\" in the asset");
    }
  // The root is passed on unchanged, since targets are measured from it and not from the object
  // holding the field.
  for (const ObjectTemplate& child : object.children) CheckObjectFields(child, path + "/" + child.name, root, asset);
}

}  // namespace

ObjectTemplate ReadObjectTemplate(std::string_view text, const std::string& asset, const TemplateSources& sources) {
  // With exceptions turned off, bad JSON comes back as a discarded value instead of the library's
  // own exception.
  const json value = json::parse(text, nullptr, false);
  if (value.is_discarded()) throw BundleError("asset \"" + asset + "\": its template is not JSON");
  ObjectTemplate root = ObjectOf(value, asset, asset, sources, 0);
  CheckObjectFields(root, asset, root, asset);
  return root;
}

}  // namespace orvella
