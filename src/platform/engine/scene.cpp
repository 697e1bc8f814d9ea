/*
 * Holds a scene's objects and leads their components through creation, enabling, start, updates,
 * disabling and destruction. While the scene is being built nothing wakes; FinishBuilding then
 * brings the components to life in the order they were added, and later ones wake as they are
 * attached. Destroying an object only marks it: ApplyDestroys ends its components and frees them
 * afterwards, so pointers held by a running frame step stay valid. Callbacks may add components at
 * any point, which is why the walks over the component lists go by index.
 */
#include "platform/engine/scene.h"

#include <algorithm>

#include "platform/engine/world.h"

namespace orvella {

Scene::Scene(World& world, std::string name) : world_(world), name_(std::move(name)) {}

// The world must outlive the scene, since End stops tasks and timers through it.
Scene::~Scene() {
  // Ending a scene ends every component in it, in the order they were added.
  for (std::size_t i = 0; i < components_.size(); ++i) End(*components_[i]);
  // Children before parents, so transforms detach cleanly.
  while (!objects_.empty()) objects_.pop_back();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  // Objects live on the heap, so the returned reference survives later growth of the list.
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject& o = *objects_.back();
  if (parent) o.transform().SetParent(&parent->transform(), false);
  return o;
}

void Scene::Destroy(SceneObject& object) {
  if (object.destroyed_) return;
  object.destroyed_ = true;
  for (SceneObject* child : object.children()) Destroy(*child);
  pendingDestroys_ = true;
}

bool Scene::Visible(const Component& c, bool includeInactive) {
  if (c.destroyed_) return false;
  return includeInactive || c.object_->activeInTree();
}

// A plain name matches at any depth, the oldest object first. For "a/b/c" the search takes a root
// named "a" and asks it for "b/c".
SceneObject* Scene::Find(std::string_view nameOrPath, bool includeInactive) const {
  auto slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) {
    for (const auto& o : objects_)
      if (o->name() == nameOrPath && (includeInactive || o->activeInTree())) return o.get();
    return nullptr;
  }
  auto first = nameOrPath.substr(0, slash);
  for (const auto& o : objects_) {
    // Several roots may share a name, so a root without the rest of the path does not end the
    // search.
    if (o->parent() || o->name() != first) continue;
    if (SceneObject* found = o->FindChild(nameOrPath.substr(slash + 1)))
      if (includeInactive || found->activeInTree()) return found;
  }
  return nullptr;
}

SceneObject* Scene::FindTagged(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o->tag() == tag && o->activeInTree()) return o.get();
  return nullptr;
}

std::vector<SceneObject*> Scene::FindAllTagged(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_)
    if (o->tag() == tag && o->activeInTree()) out.push_back(o.get());
  return out;
}

std::vector<SceneObject*> Scene::FindAllNamed(std::string_view name) const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_)
    if (o->name() == name) out.push_back(o.get());
  return out;
}

// May be called again whenever an object becomes active: OnCreated runs once, OnEnabled on each
// change to live. A disabled component still gets OnCreated.
void Scene::BringToLife(Component& c) {
  if (c.destroyed_ || !c.object_->activeInTree()) return;
  if (!c.created_) {
    c.created_ = true;
    c.OnCreated();
  }
  // The flags are read again here because OnCreated may have disabled or removed the component.
  if (c.enabled_ && !c.live_ && !c.destroyed_) {
    c.live_ = true;
    c.OnEnabled();
  }
}

void Scene::End(Component& c) {
  if (c.destroyed_) return;
  // Marked before the callbacks, so an End reached from inside one of them returns at once.
  c.destroyed_ = true;
  if (c.live_) {
    c.live_ = false;
    c.OnDisabled();
  }
  // A component that never woke gets no OnDestroyed.
  if (c.created_) c.OnDestroyed();
  // Stopped after the callbacks, so that tasks and timers they began for this component go too.
  world_.tasks().StopAll(&c);
  world_.timers().CancelAll(&c);
}

void Scene::FinishBuilding() {
  // Cleared first, so components added by an OnCreated wake on attaching; the loop then finds them
  // already live.
  building_ = false;
  for (std::size_t i = 0; i < components_.size(); ++i) BringToLife(*components_[i]);
}

void Scene::RunStarts() {
  // By index: a Start may add components, which start in this pass too.
  for (std::size_t i = 0; i < unstarted_.size(); ++i) {
    Component* c = unstarted_[i];
    if (c->live_ && !c->started_ && !c->destroyed_) {
      c->started_ = true;
      c->Start();
    }
  }
  // Components that are not live stay listed and get their Start in a later pass.
  std::erase_if(unstarted_, [](const Component* c) { return c->started_ || c->destroyed_; });
}

void Scene::RunUpdates() {
  const std::size_t count = components_.size();  // added this frame: next frame
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c->live_ && c->started_ && !c->destroyed_) c->Update();
  }
}

void Scene::RunLateUpdates() {
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c->live_ && c->started_ && !c->destroyed_) c->LateUpdate();
  }
}

void Scene::BroadcastFocus(bool hasFocus) {
  // The count is fixed first, so components added by a handler do not hear this change.
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (components_[i]->activeAndEnabled()) components_[i]->OnFocusChanged(hasFocus);
}

void Scene::BroadcastPause(bool paused) {
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (components_[i]->activeAndEnabled()) components_[i]->OnPauseChanged(paused);
}

void Scene::EndObject(SceneObject& o) {
  for (auto& c : o.components_) End(*c);
}

void Scene::ApplyDestroys() {
  if (!pendingDestroys_) return;
  // An OnDestroyed may destroy more objects; end them in the same pass.
  while (pendingDestroys_) {
    // Cleared before the walk, so a destroy made by a callback sets it again. If the object at
    // index 5 destroys the one at index 2, a second pass ends that one, and End skips those
    // already done.
    pendingDestroys_ = false;
    for (std::size_t i = 0; i < objects_.size(); ++i)
      if (objects_[i]->destroyed_) EndObject(*objects_[i]);
  }
  const auto gone = [](const Component* c) { return c->destroyed_; };
  // The raw pointers must leave both lists before the next step frees the components they point
  // to.
  std::erase_if(components_, gone);
  std::erase_if(unstarted_, gone);
  for (auto& o : objects_) std::erase_if(o->components_, [&](const auto& c) { return gone(c.get()); });
  // One pass, however many objects go; they are freed newest first, since
  // children are usually made after their parents.
  std::vector<std::unique_ptr<SceneObject>> kept, ended;
  kept.reserve(objects_.size());
  for (auto& o : objects_) (o->destroyed_ ? ended : kept).push_back(std::move(o));
  // The list is whole again before the ended objects are freed, with the survivors in their old
  // order.
  objects_ = std::move(kept);
  while (!ended.empty()) ended.pop_back();
}

}  // namespace orvella
