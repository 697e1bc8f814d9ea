#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/bundle/field_value.h"
#include "platform/engine/scene_object.h"

namespace orvella {

struct ComponentTemplate;

// The component classes a bundle may name, with the fields a template may
// set on each: the fixed list that keeps bundles data, never code. One per
// running app; the layers that own the classes register them at start.
//
//   registry.Register<Spin>("Spin").Field("speed", &Spin::speed);
//   registry.Register<Horn>("Horn").Sound("clip", [](Horn& h, const BundleSound& s) { ... });
class ComponentRegistry {
 public:
  template <class T>
  class Fields {
   public:
    Fields(ComponentRegistry& registry, std::string className) : registry_(registry), className_(std::move(className)) {}
    template <class V>
    Fields& Field(const std::string& name, V T::*member) {
      registry_.AddField(className_, name, KindOf<V>(), [member](Component& c, const FieldValue& value) {
        static_cast<T&>(c).*member = std::get<V>(value);
      });
      return *this;
    }
    // A field naming one of the bundle's sounds; `set` turns it into what
    // the class plays, e.g. an audio clip.
    template <class Set>
    Fields& Sound(const std::string& name, Set set) {
      registry_.AddField(className_, name, FieldKind::kSound, [set](Component& c, const FieldValue& value) {
        set(static_cast<T&>(c), std::get<BundleSound>(value));
      });
      return *this;
    }
    // A field naming another object of the same instance; `set` gets it
    // once the whole instance is made, before any of its components start.
    template <class Set>
    Fields& Object(const std::string& name, Set set) {
      registry_.AddLink(className_, name, FieldKind::kObject, [set](Component& c, std::vector<SceneObject*> objects) {
        set(static_cast<T&>(c), *objects.front());
      });
      return *this;
    }
    // A list of them, in the template's order.
    template <class Set>
    Fields& Objects(const std::string& name, Set set) {
      registry_.AddLink(className_, name, FieldKind::kObjects, [set](Component& c, std::vector<SceneObject*> objects) {
        set(static_cast<T&>(c), std::move(objects));
      });
      return *this;
    }

   private:
    ComponentRegistry& registry_;
    std::string className_;
  };

  // A second registration of a name replaces the first.
  template <class T>
  Fields<T> Register(const std::string& className) {
    static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>);
    classes_[className] = Class{[](SceneObject& o) -> Component& { return o.AddDisabled<T>(); }, {}};
    return Fields<T>(*this, className);
  }

  bool Knows(const std::string& className) const { return classes_.contains(className); }
  // The kind of a registered class's field, or none for an unknown one.
  std::optional<FieldKind> KindOf(const std::string& className, const std::string& field) const;

  // Adds the component to `object` with its fields set, then enables it
  // unless the template says otherwise: OnCreated sees the class's
  // defaults, OnEnabled and Start the template's values. The template must
  // have been checked against this registry (a bundle's are, when it opens).
  // Fields naming objects wait for Link.
  Component& Add(SceneObject& object, const ComponentTemplate& component) const;
  // Sets the fields naming objects, found below `root` by their paths
  // (checked when the bundle opened, so each is there).
  void Link(Component& made, const ComponentTemplate& component, SceneObject& root) const;

 private:
  using Setter = std::function<void(Component&, const FieldValue&)>;
  using Linker = std::function<void(Component&, std::vector<SceneObject*>)>;
  struct FieldEntry {
    FieldKind kind;
    Setter set;   // plain values
    Linker link;  // objects
  };
  struct Class {
    std::function<Component&(SceneObject&)> make;
    std::map<std::string, FieldEntry> fields;
  };

  template <class V>
  static constexpr FieldKind KindOf() {
    if constexpr (std::is_same_v<V, bool>) return FieldKind::kFlag;
    else if constexpr (std::is_same_v<V, std::int32_t>) return FieldKind::kInteger;
    else if constexpr (std::is_same_v<V, float>) return FieldKind::kNumber;
    else if constexpr (std::is_same_v<V, std::string>) return FieldKind::kText;
    else {
      static_assert(std::is_same_v<V, Vec3>, "a template field is a flag, int32, float, text or Vec3");
      return FieldKind::kVector;
    }
  }
  void AddField(const std::string& className, const std::string& field, FieldKind kind, Setter set);
  void AddLink(const std::string& className, const std::string& field, FieldKind kind, Linker link);

  std::map<std::string, Class> classes_;
};

}  // namespace orvella
