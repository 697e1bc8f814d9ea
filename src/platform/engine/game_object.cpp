/*
 * Ties an object's components and its place in the transform tree to the scene. Attaching or
 * activating hands components to the scene to be awakened, while deactivating ends their live
 * state and tasks. An object counts as active only if it and its ancestors all are, so a change of
 * one flag is carried down the tree.
 */
#include "platform/engine/game_object.h"

#include "platform/engine/scene.h"
#include "platform/engine/world.h"

namespace orvella {

GameObject::GameObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

World& GameObject::world() const { return scene_.world(); }

GameObject* GameObject::parent() const {
  Transform* p = transform_.parent();
  return p ? p->gameObject() : nullptr;
}

std::vector<GameObject*> GameObject::children() const {
  std::vector<GameObject*> out;
  out.reserve(transform_.children().size());
  for (Transform* t : transform_.children()) out.push_back(t->gameObject());
  return out;
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent())
    if (!o->active_) return false;
  return true;
}

// Takes the first child with a matching name at each step and never backtracks: with two children
// "a", only the first is searched for "a/b". An empty path returns this object.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    auto part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (Transform* t : at->transform_.children())
      if (t->gameObject()->name() == part) {
        next = t->gameObject();
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(at);
}

std::string GameObject::Path() const {
  std::string path = name_;
  for (const GameObject* o = parent(); o; o = o->parent()) path = o->name() + "/" + path;
  return path;
}

Component& GameObject::Attach(std::unique_ptr<Component> component, bool enabled) {
  Component& c = *component;
  // The owner and enabled flag must be in place before the scene sees the component, since
  // awakening may run its hooks.
  c.object_ = this;
  c.enabled_ = enabled;
  components_.push_back(std::move(component));
  scene_.Register(c);
  if (!scene_.building()) scene_.Awaken(c);
  return c;
}

void GameObject::RemoveComponent(Component& component) {
  if (component.destroyed_) return;
  scene_.End(component);
  scene_.pendingDestroys_ = true;
}

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  // Read before the flag changes; afterwards the old state could not be worked out.
  bool wasActive = activeInHierarchy();
  active_ = active;
  if (scene_.building()) return;  // the scene's initial state is not an event
  world().journal().Record(active ? "show" : "hide", Path());
  PropagateActive(wasActive);
}

void GameObject::PropagateActive(bool wasActive) {
  bool nowActive = activeInHierarchy();
  if (wasActive == nowActive) return;
  // By index, because a hook may attach a component and reallocate the vector.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.destroyed_) continue;
    if (nowActive) {
      scene_.Awaken(c);
    } else {
      if (c.live_) {
        c.live_ = false;
        c.OnDisable();
      }
      // Tasks stop with their object; timed calls go on.
      world().tasks().StopAll(&c);
    }
  }
  // A child whose own flag is off was inactive before and stays so. For the others the parent's
  // old state was also theirs, so wasActive is passed on unchanged.
  for (GameObject* child : children())
    if (child->active_) child->PropagateActive(wasActive);
}

}  // namespace orvella
