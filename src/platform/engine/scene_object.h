#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/transform.h"

namespace orvella {

class Scene;
class World;

// An object of a scene: a name, a tag, an active flag, a transform in the
// scene's hierarchy and the components attached to it.
class SceneObject {
 public:
  SceneObject(Scene& scene, std::string name);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  bool activeFlag() const { return active_; }
  bool activeInTree() const;
  void SetActiveFlag(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  SceneObject* parent() const;
  std::vector<SceneObject*> children() const;
  // A descendant by a path of names, "a/b/c" (direct children at each step).
  SceneObject* FindChild(std::string_view path) const;
  // Names from the root down, joined by "/".
  std::string Path() const;

  Scene& scene() const { return scene_; }
  World& world() const;
  bool destroyed() const { return destroyed_; }

  template <class T, class... Args>
  T& Add(Args&&... args) {
    return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...), true));
  }
  // The component starts disabled: no OnEnabled, Start or Update until enabled.
  template <class T, class... Args>
  T& AddDisabled(Args&&... args) {
    return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...), false));
  }
  // Removal takes effect at the end of the frame.
  void Remove(Component& component);

  template <class T>
  T* ComponentOf() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> ComponentsOf() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
    return out;
  }
  // Self first, then descendants depth first.
  template <class T>
  T* ComponentInChildren(bool includeInactive = false) const {
    auto all = ComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  template <class T>
  std::vector<T*> ComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(*this, includeInactive, out);
    return out;
  }
  // Self first, then ancestors.
  template <class T>
  T* ComponentInParents(bool includeInactive = false) const {
    for (const SceneObject* o = this; o; o = o->parent())
      if (includeInactive || o->activeInTree())
        if (auto* t = o->ComponentOf<T>()) return t;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;

  template <class T>
  static void CollectInChildren(const SceneObject& o, bool includeInactive, std::vector<T*>& out) {
    if (!includeInactive && !o.activeInTree()) return;
    for (auto* t : o.ComponentsOf<T>()) out.push_back(t);
    for (auto* child : o.children()) CollectInChildren<T>(*child, includeInactive, out);
  }

  Component& Attach(std::unique_ptr<Component> component, bool enabled);
  // Runs OnEnabled/OnDisabled on components as the hierarchy's active state changes.
  void PropagateActive(bool wasActive);

  Scene& scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool active_ = true;
  bool destroyed_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace orvella
