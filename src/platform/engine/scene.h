#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene_object.h"

namespace orvella {

class World;

// The objects of one loaded scene and the order in which their components run.
class Scene {
 public:
  Scene(World& world, std::string name);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  World& world() const { return world_; }

  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // The object and its descendants go at the end of the frame.
  void Destroy(SceneObject& object);

  // Look-ups. Unless asked, only objects active in the hierarchy count.
  template <class T>
  T* FindComponent(bool includeInactive = false) const {
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c); t && Visible(*c, includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c); t && Visible(*c, includeInactive)) out.push_back(t);
    return out;
  }
  // By name, or by a path of names "a/b/c" starting at a root object.
  SceneObject* Find(std::string_view nameOrPath, bool includeInactive = false) const;
  SceneObject* FindTagged(std::string_view tag) const;
  std::vector<SceneObject*> FindAllTagged(std::string_view tag) const;
  // Every object with this name, active or not (scripts name objects by unique name).
  std::vector<SceneObject*> FindAllNamed(std::string_view name) const;

  const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

  // Frame steps, driven by the world.
  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  void BroadcastFocus(bool hasFocus);
  void BroadcastPause(bool paused);
  void ApplyDestroys();
  // Brings every component built so far to life (after the scene builder ran).
  void FinishBuilding();
  bool building() const { return building_; }

 private:
  friend class SceneObject;
  friend class Component;

  static bool Visible(const Component& c, bool includeInactive);
  void Register(Component& c) {
    components_.push_back(&c);
    unstarted_.push_back(&c);
  }
  void BringToLife(Component& c);
  void End(Component& c);
  void EndObject(SceneObject& o);

  World& world_;
  std::string name_;
  bool building_ = true;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Component*> components_;  // in the order they were added
  std::vector<Component*> unstarted_;   // the same order; a frame looks at these only for Start
  bool pendingDestroys_ = false;
};

}  // namespace orvella
