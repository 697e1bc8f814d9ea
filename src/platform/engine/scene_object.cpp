/*
 * Ties scene objects into a tree and turns changes of their active state into component callbacks.
 * The tree itself is kept by the transforms, and parents, children and paths are read from there.
 * Attach hands a component to the scene, which decides when it wakes, while SetActiveFlag passes a
 * change down the subtree through PropagateActive.
 */
#include "platform/engine/scene_object.h"

#include "platform/engine/scene.h"
#include "platform/engine/world.h"

namespace orvella {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(this) {}

SceneObject::~SceneObject() = default;

World& SceneObject::world() const { return scene_.world(); }

SceneObject* SceneObject::parent() const {
  Transform* p = transform_.parent();
  return p ? p->sceneObject() : nullptr;
}

// Returns a new list, so a caller can alter the hierarchy while walking it.
std::vector<SceneObject*> SceneObject::children() const {
  std::vector<SceneObject*> out;
  out.reserve(transform_.children().size());
  for (Transform* t : transform_.children()) out.push_back(t->sceneObject());
  return out;
}

bool SceneObject::activeInTree() const {
  for (const SceneObject* o = this; o; o = o->parent())
    if (!o->active_) return false;
  return true;
}

// An empty path gives the object itself. The first child with a matching name is taken for good:
// if two children are called "a", "a/b" looks only in the first.
SceneObject* SceneObject::FindChild(std::string_view path) const {
  const SceneObject* at = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    auto part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (Transform* t : at->transform_.children())
      if (t->sceneObject()->name() == part) {
        next = t->sceneObject();
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(at);
}

std::string SceneObject::Path() const {
  std::string path = name_;
  for (const SceneObject* o = parent(); o; o = o->parent()) path = o->name() + "/" + path;
  return path;
}

Component& SceneObject::Attach(std::unique_ptr<Component> component, bool enabled) {
  Component& c = *component;
  // The owner is set before the scene sees the component, because BringToLife reads it.
  c.object_ = this;
  c.enabled_ = enabled;
  components_.push_back(std::move(component));
  scene_.Register(c);
  if (!scene_.building()) scene_.BringToLife(c);
  return c;
}

void SceneObject::Remove(Component& component) {
  if (component.destroyed_) return;
  scene_.End(component);
  // The component has ended but its memory stays until ApplyDestroys, which does nothing unless
  // this flag is set.
  scene_.pendingDestroys_ = true;
}

void SceneObject::SetActiveFlag(bool active) {
  if (active_ == active) return;
  // Read before the flag changes. Under an inactive parent the state is false before and after, so
  // no callbacks follow.
  bool wasActive = activeInTree();
  active_ = active;
  if (scene_.building()) return;  // the scene's initial state is not an event
  world().journal().Record(active ? channel::kShow : channel::kHide, Path());
  PropagateActive(wasActive);
}

void SceneObject::PropagateActive(bool wasActive) {
  bool nowActive = activeInTree();
  if (wasActive == nowActive) return;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.destroyed_) continue;
    if (nowActive) {
      scene_.BringToLife(c);
    } else {
      if (c.live_) {
        c.live_ = false;
        c.OnDisabled();
      }
      // Tasks stop with their object; timed calls go on.
      world().tasks().StopAll(&c);
    }
  }
  // A child whose own flag is off was inactive before and remains so, and its subtree with it.
  for (SceneObject* child : children())
    if (child->active_) child->PropagateActive(wasActive);
}

}  // namespace orvella
